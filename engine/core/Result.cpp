/*
 * Tells a path that does not exist from other failures by its error number.
 */
#include "engine/core/Result.h"

#include <cerrno>

namespace Engine {

bool Error::Missing() const { return code == ENOENT; }

}  // namespace Engine
