/*
 * Builds the JSON that describes the scene to a screen reader. ToJson gathers keyboard focus
 * targets as Items, puts a grid Item ahead of the first cell of each focus group, adds the
 * labelled texts and lists, reorders the result and appends it to one string. Items hold plain
 * pointers into the scene, so the scene must stay unchanged from collection until the string is
 * finished. Which object has the focus is asked of KeyboardFocus while writing and is not stored
 * in the Item.
 */
#include "engine/automation/ReaderView.h"

#include <algorithm>

#include "engine/automation/SceneDump.h"
#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {

namespace {

// One entry of the output before it is written. The object and parent pointers are borrowed from
// the scene, and role points to a string literal, so nothing here needs freeing.
struct Item {
    const GameObject* object;
    const char* role;
    std::string name;
    int pressed;  // -1: not a toggle
    bool selected;
    const GameObject* parent;
};

// Walks depth-first, so an object's own text comes before its children's. An inactive object cuts
// off its whole subtree, while a disabled or empty Text is skipped but its children are still
// read. The blank goes only between pieces: "Level" and "3" give "Level 3".
void CollectTexts(const GameObject& object, std::string& out) {
    if (!object.ActiveInHierarchy()) return;
    if (const Text* text = object.GetComponent<Text>(); text != nullptr && text->Enabled() && !text->text().empty()) {
        if (!out.empty()) out += ' ';
        out += text->text();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTexts(*object.Child(i), out);
}

// A label whose name is empty counts as no name and falls through to the visible texts. The result
// may still be empty, for instance for a control that shows only a picture.
std::string NameOf(const GameObject& object) {
    if (const AccessibleLabel* label = object.GetComponent<AccessibleLabel>(); label != nullptr && !label->Name().empty())
        return label->Name();
    std::string texts;
    CollectTexts(object, texts);
    return texts;
}

// Finds the nearest holder of an IFocusGroup, starting with the object itself and then going up.
// Component 0 is not looked at, so a group is found only from the second component on.
const GameObject* GroupOf(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        for (std::size_t i = 1; i < o->ComponentCount(); ++i) {
            if (dynamic_cast<const IFocusGroup*>(o->ComponentAt(i)) != nullptr) return o;
        }
    }
    return nullptr;
}

// The toggle a control is or holds, for its pressed state.
const Toggle* ToggleOf(const GameObject& object) {
    // The object's own toggle wins over one further down.
    if (const Toggle* own = object.GetComponent<Toggle>()) return own;
    return object.GetComponentInChildren<Toggle>();
}

Item ControlItem(const GameObject& object) {
    Item item{&object, "button", NameOf(object), -1, false, nullptr};
    // Any control that holds a toggle gets a pressed state, whatever its role ends up as.
    if (const Toggle* toggle = ToggleOf(object)) item.pressed = toggle->IsOn() ? 1 : 0;
    if (object.GetComponent<InputField>() != nullptr) item.role = "textbox";
    // Only a target that is neither button, toggle nor input field itself can become a grid cell.
    // A Button inside a focus group therefore keeps its role and a null parent, and a plain focus
    // target outside any group stays a "button".
    if (object.GetComponent<Button>() == nullptr && object.GetComponent<Toggle>() == nullptr &&
        object.GetComponent<InputField>() == nullptr) {
        if (const GameObject* group = GroupOf(object)) {
            item.role = "gridcell";
            item.parent = group;
        }
    }
    if (const AccessibleLabel* label = object.GetComponent<AccessibleLabel>()) item.selected = label->Selected();
    return item;
}

// Judges by the centre alone, so an object half off the screen counts while its centre is inside.
// The far edges are excluded: on a screen 800 wide, x = 799.5 is on it and x = 800 is not.
// Refusing objects without a RectTransform also keeps them from reaching AppendRect through
// CollectLists.
bool OnScreen(const GameObject& object, Vector2 screen) {
    const RectTransform* rect = object.GetRectTransform();
    if (rect == nullptr) return false;
    const Vector2 c = rect->WorldRect().center();
    return c.x >= 0.0f && c.y >= 0.0f && c.x < screen.x && c.y < screen.y;
}

// Texts, lists and list items named by a label, on the screen.
void CollectLists(const Scene& scene, Vector2 screen, std::vector<Item>& items) {
    scene.ForEachObject([&](GameObject& object) {
        const AccessibleLabel* label = object.GetComponent<AccessibleLabel>();
        if (label == nullptr || !object.ActiveInHierarchy() || !OnScreen(object, screen)) return;
        if (label->GetRole() == AccessibleLabel::Role::Text) {
            // A plain text (a title, the selected word) reads what it shows, and nothing while empty.
            std::string name = NameOf(object);
            if (!name.empty()) items.push_back({&object, "text", std::move(name), -1, false, nullptr});
        } else if (label->GetRole() == AccessibleLabel::Role::List) {
            // Uses the label's name directly and not NameOf, which would read the texts of all the
            // rows as the name of a nameless list.
            items.push_back({&object, "list", label->Name(), -1, false, nullptr});
        } else if (label->GetRole() == AccessibleLabel::Role::ListItem) {
            const GameObject* list = nullptr;
            // Stops at the nearest ancestor labelled as a list, and leaves null if there is none.
            // That list may itself be off the screen and so have no Item; InVisualOrder deals with
            // that case.
            for (const GameObject* o = object.Parent(); o != nullptr && list == nullptr; o = o->Parent()) {
                const AccessibleLabel* up = o->GetComponent<AccessibleLabel>();
                if (up != nullptr && up->GetRole() == AccessibleLabel::Role::List) list = o;
            }
            items.push_back({&object, "listitem", label->Name(), -1, label->Selected(), list});
        }
    });
}

// Needs an object with a RectTransform, as the pointer is used unchecked.
void AppendRect(std::string& out, const GameObject& object) {
    const Rect r = object.GetRectTransform()->WorldRect();
    out += '[';
    const float values[4] = {r.x, r.y, r.width, r.height};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out += ',';
        NumberText::AppendFloat(out, values[i]);
    }
    out += ']';
}

void AppendItem(std::string& out, const Item& item) {
    out += "{\"path\":" + SceneDump::Quote(item.object->Path());
    // The role is written without Quote because it is one of the literals in this file; paths and
    // names can hold quotes or control characters and must go through it.
    out += std::string(",\"role\":\"") + item.role + "\"";
    out += ",\"name\":" + SceneDump::Quote(item.name);
    out += ",\"rect\":";
    AppendRect(out, *item.object);
    // A list's row out of its view is there to be reached (focusing it scrolls it in), not touched.
    const ScrollRect* scroll = ScrollRect::Holding(*item.object);
    // An item outside any ScrollRect counts as shown. Inside one, the item's centre decides, as in
    // OnScreen.
    const bool shown = scroll == nullptr || scroll->ViewWorldRect().Contains(item.object->GetRectTransform()->WorldRect().center());
    out += std::string(",\"shown\":") + (shown ? "true" : "false");
    // Three states in one int: -1 gives null, 0 gives false and 1 gives true.
    out += std::string(",\"pressed\":") + (item.pressed < 0 ? "null" : item.pressed ? "true" : "false");
    out += std::string(",\"selected\":") + (item.selected ? "true" : "false");
    out += std::string(",\"focused\":") + (item.object == KeyboardFocus::Get().Focused() ? "true" : "false");
    out += ",\"parent\":" + (item.parent != nullptr ? SceneDump::Quote(item.parent->Path()) : std::string("null"));
    out += '}';
}

// Texts and lists among the controls where they are seen, so that a reader going through the page meets
// a title before what lies under it: the items without a parent in visual order, each followed by its
// cells or list items.
void InVisualOrder(std::vector<Item>& items) {
    // Holds the objects that get sorted. The const_cast serves the element type of this vector;
    // nothing in this function writes through the pointers.
    std::vector<GameObject*> tops;
    for (const Item& item : items) {
        if (item.parent == nullptr) tops.push_back(const_cast<GameObject*>(item.object));
    }
    auto isTop = [&](const GameObject* o) { return std::find(tops.begin(), tops.end(), o) != tops.end(); };
    for (const Item& item : items) {
        // A cell or item whose grid or list is not read stands on its own.
        if (item.parent != nullptr && !isTop(item.parent)) tops.push_back(const_cast<GameObject*>(item.object));
    }
    KeyboardFocus::SortVisually(tops);
    std::vector<Item> ordered;
    ordered.reserve(items.size());
    for (const GameObject* top : tops) {
        for (const Item& item : items) {
            // The same object can have two items, such as a button that is also labelled as a list
            // item. The button item is written at the object's own place, while the list item,
            // whose list is a top, is left for the loop below to write under that list.
            if (item.object == top && (item.parent == nullptr || !isTop(item.parent))) ordered.push_back(item);
        }
        // Children keep the order in which they were collected, since only the tops were sorted.
        for (const Item& item : items) {
            if (item.parent == top) ordered.push_back(item);
        }
    }
    items = std::move(ordered);
}

}  // namespace

std::string ReaderView::ToJson(const Scene& scene, const std::vector<std::string>& said) {
    std::vector<GameObject*> targets;
    KeyboardFocus::CollectTargets(scene, targets);
    std::vector<Item> items;
    // Remembers the groups already given a grid item, so that a grid with nine cells is announced
    // once and not nine times.
    std::vector<const GameObject*> grids;
    for (const GameObject* target : targets) {
        Item item = ControlItem(*target);
        if (item.parent != nullptr && std::find(grids.begin(), grids.end(), item.parent) == grids.end()) {
            grids.push_back(item.parent);
            const AccessibleLabel* label = item.parent->GetComponent<AccessibleLabel>();
            // Without a label the grid's name stays empty; its cells' texts are not gathered for
            // it.
            items.push_back({item.parent, "grid", label != nullptr ? label->Name() : std::string(), -1, false, nullptr});
        }
        items.push_back(std::move(item));
    }
    const Backend* backend = Backend::Current();
    // Without a backend there is no screen size to test against, so only controls and their grids
    // are reported.
    if (backend != nullptr) CollectLists(scene, backend->DrawableSize(), items);
    InVisualOrder(items);
    std::string out = "{\"items\":[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ",\n";
        AppendItem(out, items[i]);  // each has a rectangle: targets, their groups and on-screen lists do
    }
    out += "],\"say\":[";
    for (std::size_t i = 0; i < said.size(); ++i) {
        if (i > 0) out += ',';
        out += SceneDump::Quote(said[i]);
    }
    out += "]}";
    return out;
}

}  // namespace Engine
