#include "game/Board/WordBoard.h"

#include <algorithm>
#include <chrono>

namespace Tollgrove::WordGame {

namespace {
std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Stopwatch::Start() {
    if (running_) return;
    startMs_ = NowMilliseconds();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulatedMs_ += NowMilliseconds() - startMs_;
    running_ = false;
}

void Stopwatch::Reset() {
    running_ = false;
    startMs_ = 0;
    accumulatedMs_ = 0;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    return running_ ? accumulatedMs_ + NowMilliseconds() - startMs_ : accumulatedMs_;
}

std::unique_ptr<WordBoard> WordBoard::Copy() const {
    auto copy = std::make_unique<WordBoard>();
    copy->id = id;
    copy->size = size;
    const std::size_t cells = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // Only the cell fields are wanted; the generator fields of the copy keep their zero values. A source
    // short of cells (a malformed loaded board) gets new tiles for the missing ones instead of a read
    // past its end.
    const std::size_t available = std::min(cells, wordTiles.size());
    copy->wordTiles.assign(wordTiles.begin(), wordTiles.begin() + static_cast<std::ptrdiff_t>(available));
    copy->wordTiles.resize(cells);
    return copy;
}

}  // namespace Tollgrove::WordGame
