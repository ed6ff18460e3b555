// The object pool as a board uses it: after `ReturnAllObjectsToPool`, one `GetObject` and activation per
// tile (a side x side board), and, on a full board, freeing one tile and getting a free one again. Run
// with --benchmark_repetitions=N for medians.

#include <benchmark/benchmark.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Core/ObjectPool.h"

namespace {

using Engine::GameObject;
using Tollgrove::WordGame::ObjectPool;

struct Pool {
    explicit Pool(int tiles) {
        parent = GameObject::Create("Board");
        tile = GameObject::Create("Tile");
        GameObject::Create("Letter", tile->transform());
        pool.emplace(tile, 16, parent->transform());  // what the game makes in advance
        for (int i = 0; i < tiles; ++i) pool->GetObject()->SetActive(true);
    }
    Engine::Scene scene;
    GameObject* parent = nullptr;
    GameObject* tile = nullptr;
    std::optional<ObjectPool> pool;
};

void BoardSetup(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Pool board(side * side);
    for (auto _ : state) {
        board.pool->ReturnAllObjectsToPool();
        for (int i = 0; i < side * side; ++i) board.pool->GetObject()->SetActive(true);
    }
    state.counters["tiles"] = side * side;
    state.counters["per_tile_ns"] = benchmark::Counter(static_cast<double>(side * side),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BoardSetup)->Arg(6)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

void GetAfterFree(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Pool board(side * side);
    const auto& copies = board.pool->InstantiatedObjects();
    std::size_t k = 0;
    for (auto _ : state) {
        GameObject* freed = copies[k * 7919 % copies.size()].Get();  // a tile anywhere on the board
        freed->SetActive(false);
        GameObject* got = board.pool->GetObject();
        got->SetActive(true);
        benchmark::DoNotOptimize(got);
        ++k;
    }
}
BENCHMARK(GetAfterFree)->Arg(10)->Arg(100)->Unit(benchmark::kNanosecond);

}  // namespace
