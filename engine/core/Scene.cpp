/*
 * Runs a tree of game objects frame by frame and finds objects by path. Tick gathers the
 * components of active objects, starts the new ones, updates them, fires due timers and finally
 * deletes what was queued for destruction. Queued deletion waits for that last step, so a callback
 * may destroy objects while Tick still holds raw pointers to their components. Scenes nest: a new
 * one becomes current, and destroying the current one brings back its predecessor.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {
Scene* g_current = nullptr;

// Splits "name[3]" into ("name", 3); a plain name gives index 0. False when the brackets are malformed.
bool ParseSegment(std::string_view segment, std::string_view& name, int& index) {
    index = 0;
    name = segment;
    std::size_t open = segment.find('[');
    if (open == std::string_view::npos) return !segment.empty();
    // The closing bracket also guarantees a character after the opening one, so the length
    // computed below cannot wrap around.
    if (segment.back() != ']') return false;
    name = segment.substr(0, open);
    std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    if (digits.empty()) return false;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars reads a minus sign, hence the range test; trailing characters as in "a[3x]" and
    // numbers too large for an int fail as well.
    return ec == std::errc{} && ptr == digits.data() + digits.size() && index >= 0 && !name.empty();
}
}  // namespace

Scene::Scene() : previous_(g_current) { g_current = this; }

Scene::~Scene() {
    // By index: a callback may still create objects, which then get their calls too.
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->RunDestroyCallbacks();
    // Deletion begins only after all roots have had their callbacks, so a callback in one root can
    // still reach objects in another.
    roots_.clear();
    if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() { return g_current; }

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject* parent) {
    return parent != nullptr ? parent->children_ : roots_;
}

// An inactive or doomed object cuts off its whole subtree. Disabled components are still
// collected, since Tick tests them just before each call.
void Scene::CollectComponents(GameObject& object) {
    if (!object.activeInHierarchy_ || object.destroyPending_) return;
    for (auto& c : object.components_) tickList_.push_back(c.get());
    for (auto& child : object.children_) CollectComponents(*child);
}

void Scene::Tick() {
    tickList_.clear();
    for (auto& root : roots_) CollectComponents(*root);
    // All Start calls come before the first Update, so an Update can rely on what the others set
    // up in Start. Components added meanwhile are not in the list and wait for the next Tick.
    for (Component* c : tickList_) {
        if (!c->started_ && c->IsActiveAndEnabled()) {
            // Set before the call, so Start is not repeated if it leads back here.
            c->started_ = true;
            c->Start();
        }
    }
    for (Component* c : tickList_) {
        // Tested again because an earlier callback in this frame may have disabled the component.
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
    tickList_.clear();
    RunTimers();
    FlushDestroyed();
}

int Scene::StartTimer(Component* owner, double seconds, std::function<void()> action) {
    int id = nextTimerId_++;
    timers_.push_back({id, Ref<Component>(owner), Clock::Get().GameTime() + seconds, std::move(action)});
    return id;
}

void Scene::CancelTimer(int timerId) {
    std::erase_if(timers_, [timerId](const Timer& t) { return t.id == timerId; });
}

void Scene::CancelTimersOf(const Component* owner) {
    std::erase_if(timers_, [owner](const Timer& t) { return t.owner.Get() == owner; });
}

void Scene::RunTimers() {
    if (timers_.empty()) return;
    const double now = Clock::Get().GameTime();
    dueTimers_.clear();
    for (auto& t : timers_) {
        // Due timers are moved out first, so an action may start new timers without disturbing the
        // loop below; even one of zero seconds waits for the next RunTimers.
        if (t.owner && t.due <= now) dueTimers_.push_back(std::move(t));
    }
    // Removes the entries just moved out, whose due time is still readable, along with timers
    // whose owner has been deleted.
    std::erase_if(timers_, [now](const Timer& t) { return !t.owner || t.due <= now; });
    // Stable, so timers due at the same moment fire in the order they were started.
    std::stable_sort(dueTimers_.begin(), dueTimers_.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (auto& t : dueTimers_) {
        // A due timer whose owner is inactive or disabled is dropped, not postponed.
        if (t.owner && t.owner->IsActiveAndEnabled()) t.action();
    }
    dueTimers_.clear();
}

// In game time, like the due times themselves; infinity when no timer is waiting.
double Scene::NextTimerDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Timer& timer : timers_) due = std::min(due, timer.due);
    return due;
}

// A second call for the same object does nothing, so it is queued once.
void Scene::QueueDestroy(GameObject* object) {
    if (object->destroyPending_) return;
    object->MarkDestroyPending();
    destroyObjects_.emplace_back(object);
}

void Scene::QueueDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.emplace_back(component);
}

void Scene::FlushDestroyed() {
    // Destroy callbacks may queue more, so this repeats until both queues are empty. Each queue is
    // swapped into a local list first, which keeps additions out of the list being walked.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            Component* c = ref.Get();
            // The component may already have gone together with its object.
            if (c == nullptr) continue;
            c->CallDisable();
            if (c->awoken_ && !c->destroyCalled_) {
                c->destroyCalled_ = true;
                c->OnDestroy();
            }
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
            FrameRequest::Redraw();
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (o == nullptr) continue;
            o->RunDestroyCallbacks();
            auto& siblings = SiblingsOf(o->parent_);
            auto it = std::find_if(siblings.begin(), siblings.end(), [o](const auto& p) { return p.get() == o; });
            if (it != siblings.end()) {
                // Taken out of the list before it is deleted, so destructors that look at the
                // siblings find a list without it.
                std::unique_ptr<GameObject> doomed = std::move(*it);
                siblings.erase(it);
                RectTransform::BumpChangeCount();
            }
        }
    }
}

// Descends one level per segment: "Canvas/Row[1]" takes the first root named Canvas, then its
// second child named Row. Inactive objects are found too; an empty path gives nullptr.
GameObject* Scene::Find(std::string_view path) const {
    const std::vector<std::unique_ptr<GameObject>>* level = &roots_;
    GameObject* found = nullptr;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (slash != std::string_view::npos && path.empty()) return nullptr;  // "Canvas/" names nothing
        std::string_view name;
        int index = 0;
        if (!ParseSegment(segment, name, index)) return nullptr;
        found = nullptr;
        for (const auto& candidate : *level) {
            // The index counts down only on siblings whose name matches, because the name is
            // compared first.
            if (candidate->name_ == name && index-- == 0) {
                found = candidate.get();
                break;
            }
        }
        if (found == nullptr) return nullptr;
        level = &found->children_;
    }
    return found;
}

// Visits parents before their children, inactive objects included. Walking by index lets `visit`
// add objects, which are then visited too if they join a list still being walked.
void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

}  // namespace Engine
