/*
 * Forwards the string it is given, unchanged, to the application's URL opener.
 */
#include "game/UI/TVPromo.h"

#include "engine/platform/Application.h"

void TVPromo::OpenLine(const std::string& link) { Engine::Application::OpenURL(link); }
