#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quernfield_Asset::Script::Advertising {

/// How a shown advertisement ended, as the advertising service reports it.
enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

/// What a placement holds at the moment. Only content of the showable-advertisement kind can be shown.
struct PlacementContent {
    std::string placementId;
    bool showable = false;
};

/// The video advertising service, reduced to the operations the game uses. `AdService` is its only
/// caller; a provider reports every result on the main thread.
class AdProvider {
public:
    using OnFinish = std::function<void(ShowResult)>;

    virtual ~AdProvider() = default;
    /// Whether the service works on this device.
    virtual bool IsSupported() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    /// Whether the placement has an advertisement to show now.
    virtual bool IsReady(std::string_view placementId) const = 0;
    /// The placement's content, or none.
    virtual std::optional<PlacementContent> GetPlacementContent(std::string_view placementId) = 0;
    /// Shows the content; `onFinish` gets its result once it has closed.
    virtual void Show(const PlacementContent& content, OnFinish onFinish) = 0;
};

}  // namespace Quernfield_Asset::Script::Advertising
