// Reading the node objects of a layout file: one builder per kind, then the properties every
// node has, then the children in file order.

#include <optional>

#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutReading.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBMFont.h"

namespace engine::layout {

namespace {

// Nine-slicing of a picture widget: "scale9" switches it on, "capInsets" says which part of the
// picture stretches (the centre third when left out).
struct Slicing {
    bool on = false;
    Rect insets;
};

// "scale9" is read first because the check on "capInsets" depends on it. Insets given with
// "scale9" false or left out are a fault.
Slicing readSlicing(LayoutFields& f) {
    Slicing s;
    f.boolean("scale9", s.on);
    if (f.rect("capInsets", s.insets) && !s.on) f.fail("\"capInsets\" needs \"scale9\": true");
    return s;
}

// Gives an empty name both when the member is absent and when it is not a text. In the second case
// the fault stays in the reader, and readNode() sees it after the builder returns.
std::string picture(LayoutFields& f, const char* key) {
    std::string file;
    f.text(key, file);
    return file;
}

RefPtr<Node> buildNode(LayoutFields&) { return Node::create(); }

RefPtr<Node> buildPanel(LayoutFields& f) {
    auto panel = Panel::create();
    Color4B color;
    if (f.color4("backgroundColor", color)) panel->setBackGroundColor(color);
    const Slicing s = readSlicing(f);
    panel->setBackGroundImageScale9Enabled(s.on, s.insets);
    panel->setBackGroundImage(picture(f, "backgroundImage"));
    return panel;
}

RefPtr<Node> buildButton(LayoutFields& f) {
    auto button = Button::create();
    const Slicing s = readSlicing(f);
    button->setScale9Enabled(s.on, s.insets);
    // The three arguments may be evaluated in any order. As members are found by name, this
    // affects only which fault is kept when several are bad.
    button->loadTextures(picture(f, "normal"), picture(f, "pressed"), picture(f, "disabled"));
    return button;
}

RefPtr<Node> buildCheckBox(LayoutFields& f) {
    auto box = CheckBox::create();
    box->loadTextureBackGround(picture(f, "background"));
    box->loadTextureBackGroundSelected(picture(f, "backgroundSelected"));
    box->loadTextureFrontCross(picture(f, "cross"));
    box->loadTextureBackGroundDisabled(picture(f, "backgroundDisabled"));
    box->loadTextureFrontCrossDisabled(picture(f, "crossDisabled"));
    bool selected = false;
    if (f.boolean("selected", selected)) box->setSelected(selected);
    return box;
}

RefPtr<Node> buildImage(LayoutFields& f) {
    auto image = ImageView::create();
    const Slicing s = readSlicing(f);
    image->setScale9Enabled(s.on, s.insets);
    image->loadTexture(picture(f, "picture"));
    return image;
}

RefPtr<Node> buildText(LayoutFields& f) {
    auto text = TextBMFont::create();
    std::string font;
    if (f.text("font", font)) text->setFntFile(font);
    int alignment = 0;
    if (f.choice("alignment", {"left", "center", "right"}, alignment)) {
        // The position in the word list is cast straight to the enum, so the words must stay in
        // the order of the TextHAlignment values.
        text->setTextHorizontalAlignment(static_cast<TextHAlignment>(alignment));
    }
    std::string content;
    if (f.text("text", content)) text->setString(content);
    return text;
}

RefPtr<Node> buildSlider(LayoutFields& f) {
    auto slider = Slider::create();
    const Slicing s = readSlicing(f);
    slider->setScale9Enabled(s.on, s.insets);
    slider->loadBarTexture(picture(f, "bar"));
    slider->loadProgressBarTexture(picture(f, "progress"));
    slider->loadSlidBallTexture(picture(f, "ball"));
    int percent = 0;
    if (f.integer("percent", percent, 0, 100)) slider->setPercent(percent);
    return slider;
}

RefPtr<Node> buildSprite(LayoutFields& f) {
    auto sprite = Sprite::create();
    const std::string file = picture(f, "picture");
    // Without a picture the sprite keeps the state create() gave it, whereas the widget builders
    // pass the empty name on.
    if (!file.empty()) sprite->setTexture(file);
    bool flip = false;
    // `flip` can serve both members because a getter writes it only when it returns true.
    if (f.boolean("flipX", flip)) sprite->setFlippedX(flip);
    if (f.boolean("flipY", flip)) sprite->setFlippedY(flip);
    int blend = 0;
    // As with the text alignment, the order of these words must match the values of BlendMode.
    if (f.choice("blend", {"alpha", "additive"}, blend)) sprite->setBlendMode(static_cast<BlendMode>(blend));
    return sprite;
}

// A particle file that cannot be read leaves an empty node of the same name, so the rest of the
// screen still finds its place.
RefPtr<Node> buildParticle(LayoutFields& f) {
    std::string file;
    if (!f.text("file", file)) {
        // When "file" is there but not a text, the reader already holds that fault and this
        // message is dropped.
        f.fail("a particle needs a \"file\"");
        return nullptr;
    }
    if (auto system = ParticleSystem::create(file)) return system;
    Log::warning("[layout] %s: particle file %s cannot be read", f.where().c_str(), file.c_str());
    return Node::create();
}

// One row for each kind that a file can name. A new kind needs a builder and a row here; lookup
// and error messages follow from the table.
struct Kind {
    const char* name;
    RefPtr<Node> (*build)(LayoutFields&);
    // Must be true only for builders that return a Widget, as readNode() casts the node on the
    // strength of it.
    bool widget;  // takes the widget properties
};

constexpr Kind kKinds[] = {
    {"node", buildNode, false},        {"panel", buildPanel, true},    {"button", buildButton, true},
    {"checkbox", buildCheckBox, true}, {"image", buildImage, true},    {"text", buildText, true},
    {"slider", buildSlider, true},     {"sprite", buildSprite, false}, {"particle", buildParticle, false},
};

const Kind* findKind(const std::string& name) {
    for (const Kind& kind : kKinds) {
        if (name == kind.name) return &kind;
    }
    return nullptr;
}

std::string kindList() {
    std::string list;
    for (const Kind& kind : kKinds) list += std::string(list.empty() ? "" : ", ") + "\"" + kind.name + "\"";
    return list;
}

// Asked only for widgets. On a node, sprite or particle these members stay unread, so finish()
// reports them as unknown properties.
void readWidgetProperties(LayoutFields& f, Widget& widget) {
    bool flag = false;
    if (f.boolean("touchEnabled", flag)) widget.setTouchEnabled(flag);
    if (f.boolean("enabled", flag)) widget.setEnabled(flag);
    if (f.boolean("swallowTouches", flag)) widget.setSwallowTouches(flag);
}

// A setter runs only for a member that is present, so whatever the builder or the node's own
// defaults set stays otherwise.
void readCommonProperties(LayoutFields& f, Node& node) {
    Vec2 v;
    if (f.vec2("position", v)) node.setPosition(v);
    if (f.vec2("anchor", v)) node.setAnchorPoint(v);
    if (f.scale("scale", v)) node.setScale(v.x, v.y);
    float rotation = 0;
    if (f.number("rotation", rotation)) node.setRotation(rotation);
    Color3B color;
    if (f.color3("color", color)) node.setColor(color);
    int number = 0;
    // The range check makes the narrowing exact.
    if (f.integer("opacity", number, 0, 255)) node.setOpacity(static_cast<uint8_t>(number));
    bool flag = true;
    if (f.boolean("visible", flag)) node.setVisible(flag);
    if (f.boolean("cascadeOpacity", flag)) node.setCascadeOpacityEnabled(flag);
    if (f.boolean("cascadeColor", flag)) node.setCascadeColorEnabled(flag);
    if (f.integer("tag", number, INT32_MIN, INT32_MAX)) node.setTag(number);
}

bool readChildren(LayoutFields& f, Node& parent, const std::string& path, int depth, std::string& error) {
    const rapidjson::Value* children = f.member("children");
    // Null also comes back after an earlier fault in this node. Returning true is fine then,
    // because finish() in readNode() still fails.
    if (!children) return true;
    if (!children->IsArray()) return f.fail("\"children\" must be a list of nodes");
    for (const auto& value : children->GetArray()) {
        // Starts at 0 for each child, since readNode() leaves it alone when the child has no "z".
        int z = 0;
        auto child = readNode(value, path, depth + 1, error, z);
        // The child's message is already in the shared error string, so nothing is added on the
        // way up.
        if (!child) return false;
        parent.addChild(child, z);
    }
    return true;
}

}  // namespace

// Reads one node and, through readChildren(), its whole subtree before the parent adds it. Callers
// enter with an empty error string, so the first two checks can assign to it directly.
RefPtr<Node> readNode(const rapidjson::Value& object, const std::string& parentPath, int depth,
                      std::string& error, int& z) {
    const std::string where =
        "node under \"" + (parentPath.empty() ? std::string("(file)") : parentPath) + "\"";
    if (!object.IsObject()) {
        error = where + ": a node must be a JSON object";
        return nullptr;
    }
    // The file's root has depth 0, so a chain of 64 nodes loads and a 65th is refused. This also
    // bounds the recursion here and in later walks over the tree.
    if (depth >= LayoutLoader::kMaxDepth) {
        error = where + ": nodes are nested too deeply";
        return nullptr;
    }
    std::string name;
    {
        // The name is needed before the real reader can be made, because it is part of the path in
        // that reader's messages. A fault in the name itself is reported under the parent.
        LayoutFields peek(object, where, error);
        peek.text("name", name);
        if (!peek.ok()) return nullptr;
    }
    const std::string shownName = name.empty() ? "(no name)" : name;
    const std::string path = parentPath.empty() ? shownName : parentPath + "/" + shownName;
    LayoutFields f(object, "node \"" + path + "\"", error);
    // Read a second time because each reader keeps its own record; without this, finish() would
    // call "name" unknown.
    f.text("name", name);
    f.integer("z", z, INT32_MIN, INT32_MAX);  // the parent adds the node at it
    std::string kindName;
    if (!f.text("kind", kindName)) {
        f.fail("a node needs a \"kind\": one of " + kindList());
        return nullptr;
    }
    const Kind* kind = findKind(kindName);
    if (!kind) {
        f.fail("unknown kind \"" + kindName + "\"; the kinds are " + kindList());
        return nullptr;
    }
    std::optional<Size> size;
    // Read before building so that a text with a size is turned down early, but applied only after
    // the builder has loaded the pictures.
    if (Size s; f.size("size", s)) size = s;
    if (size && kindName == "text") {
        f.fail("a text takes the size of its text; leave \"size\" out");
        return nullptr;
    }

    RefPtr<Node> node = kind->build(f);
    // Most builders do not stop at a fault: their later reads simply do nothing. This is where
    // such a half-configured node is dropped.
    if (!node || !f.ok()) return nullptr;
    node->setName(name);
    auto* widget = kind->widget ? dynamic_cast<Widget*>(node.get()) : nullptr;
    if (widget) readWidgetProperties(f, *widget);
    // A size given wins over the picture's: pictures are stretched to it.
    if (size) {
        // Turned off before the size is set, so the widget no longer follows its picture's size.
        if (widget) widget->setAdaptsToPicture(false);
        node->setContentSize(*size);
    }
    readCommonProperties(f, *node);
    if (!readChildren(f, *node, path, depth, error)) return nullptr;
    // Comes last because the builder, the widget and common properties and the children all mark
    // members as read through the same `f`.
    if (!f.finish()) return nullptr;
    return node;
}

}  // namespace engine::layout
