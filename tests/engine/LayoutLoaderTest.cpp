/*
 * Checks that JSON layout texts become node trees with the right types, properties and child
 * order, and that faulty ones give null and a log line naming the reason. Most tests pass an
 * inline text through fromText or withChildren and inspect the nodes; those about files write them
 * into a temporary resource folder and call createNode or createTimeline. The shared FileSystem is
 * pointed at that folder for the length of a test and put back afterwards, so relative names such
 * as "red.png" resolve there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBMFont.h"

using engine::Color3B;
using engine::LayoutLoader;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// Layout texts in a temporary resource folder with two pictures (red 60 x 40, green 20 x 20)
// and the test font.
class LayoutLoaderTest : public ::testing::Test {
protected:
    // The old root and search paths are saved before anything is changed and before the first
    // assertion, because TearDown also runs after a failed SetUp and restores whatever was saved.
    // The two pictures differ in size as well as colour, so a widget's content size tells which
    // one it took.
    void SetUp() override {
        auto* files = engine::FileSystem::share();
        savedRoot_ = files->resourceRoot();
        savedPaths_ = files->searchPaths();
        root_ = testing_support::makeTempDir("layout");
        files->setResourceRoot(root_);
        files->setSearchPaths({""});
        ASSERT_TRUE(testing_support::writePicture(root_ + "red.png", 60, 40, {255, 0, 0, 255}));
        ASSERT_TRUE(testing_support::writePicture(root_ + "green.png", 20, 20, {0, 255, 0, 255}));
        testing_support::writeTestFont(root_);
    }
    // The texture cache and the FileSystem are shared by all tests in the process. Emptying the
    // cache keeps a "red.png" loaded here from being served to a later test that has another
    // picture of that name, and the folder is deleted once nothing points to it.
    void TearDown() override {
        engine::TextureCache::share()->removeAllTextures();
        auto* files = engine::FileSystem::share();
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
        std::filesystem::remove_all(root_);
    }

    // Loads without touching a layout file: "test.csb" is just the name handed to the loader along
    // with the text. The result is null when the text is refused, so callers assert on it before
    // use.
    static RefPtr<Node> fromText(const std::string& text) {
        return LayoutLoader::loadFromText(text, "test.csb").root;
    }
    // A root node holding the given children.
    static RefPtr<Node> withChildren(const std::string& children) {
        return fromText(R"({"root": {"kind": "node", "name": "Root", "children": [)" + children + "]}}");
    }

    // Ends with a slash, as makeTempDir returns it, so file names are appended directly.
    std::string root_;

private:
    // State of the shared FileSystem before the test, written in SetUp and put back in TearDown.
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(LayoutLoaderTest, EveryCommonPropertyIsSet) {
    // The fractions 12.5, 0.25 and 0.5 are exact in binary floating point, so the values can be
    // compared with EXPECT_EQ. "_note" has to be skipped: a name that starts with an underscore is
    // a remark, while other unknown names make the load fail.
    auto root = withChildren(R"({
        "kind": "node", "name": "Thing", "position": [12.5, -4], "anchor": [0.25, 1], "size": [30, 40],
        "scale": [2, 0.5], "rotation": -30, "color": [10, 20, 30], "opacity": 128, "visible": false,
        "tag": 77, "cascadeOpacity": true, "cascadeColor": true, "_note": "for people"})");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    // A plain pointer is enough because root owns the child; root has to stay in scope while n is
    // used.
    Node* n = root->getChildren()[0].get();
    EXPECT_EQ(n->getName(), "Thing");
    EXPECT_EQ(n->getPosition(), (Vec2{12.5f, -4}));
    EXPECT_EQ(n->getAnchorPoint(), (Vec2{0.25f, 1}));
    EXPECT_EQ(n->getContentSize(), (Size{30, 40}));
    EXPECT_EQ(n->getScaleX(), 2);
    EXPECT_EQ(n->getScaleY(), 0.5f);
    EXPECT_EQ(n->getRotation(), -30);
    EXPECT_EQ(n->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(n->getOpacity(), 128);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getTag(), 77);
    EXPECT_TRUE(n->isCascadeOpacityEnabled());
    EXPECT_TRUE(n->isCascadeColorEnabled());
}

TEST_F(LayoutLoaderTest, ValuesHaveTheirShortForms) {
    // One number for the scale sets both axes. The colour text is read as hex pairs in either
    // letter case: FF is 255, a0 is 160 and 10 is 16.
    auto root = withChildren(R"({"kind": "node", "name": "A", "scale": 1.5, "color": "#FFa010"})");
    ASSERT_TRUE(root);
    Node* n = root->getChildren()[0].get();
    EXPECT_EQ(n->getScaleX(), 1.5f);
    EXPECT_EQ(n->getScaleY(), 1.5f);
    EXPECT_EQ(n->getColor(), (Color3B{255, 160, 16}));
}

TEST_F(LayoutLoaderTest, EachKindMakesItsOwnNodeWithItsDefaults) {
    struct Case {
        const char* json;
        // A plain function pointer, which works because the lambdas in the table capture nothing.
        bool (*isKind)(Node*);
        Vec2 anchor;
        bool touchEnabled;
    };
    // The cast is not checked here, so this may be called only for a node already known to be a
    // Widget, as the loop below makes sure.
    auto widgetTouch = [](Node* n) { return dynamic_cast<engine::Widget*>(n)->isTouchEnabled(); };
    // The plain node is compared by typeid, since a dynamic_cast to Node would succeed for every
    // kind and prove nothing. The other rows give just the property that names their picture or
    // font, so anchor and touch state are the defaults of the kind.
    const Case cases[] = {
        {R"({"kind": "node"})", [](Node* n) { return typeid(*n) == typeid(Node); }, {0, 0}, false},
        {R"({"kind": "panel"})",
         [](Node* n) { return dynamic_cast<engine::Panel*>(n) != nullptr; },
         {0, 0},
         false},
        {R"({"kind": "button", "normal": "red.png"})",
         [](Node* n) { return dynamic_cast<engine::Button*>(n) != nullptr; },
         {0.5f, 0.5f},
         true},
        {R"({"kind": "checkbox", "background": "red.png"})",
         [](Node* n) { return dynamic_cast<engine::CheckBox*>(n) != nullptr; },
         {0.5f, 0.5f},
         true},
        {R"({"kind": "image", "picture": "red.png"})",
         [](Node* n) { return dynamic_cast<engine::ImageView*>(n) != nullptr; },
         {0.5f, 0.5f},
         false},
        {R"({"kind": "text", "font": "test.fnt", "text": "x"})",
         [](Node* n) { return dynamic_cast<engine::TextBMFont*>(n) != nullptr; },
         {0.5f, 0.5f},
         false},
        {R"({"kind": "slider", "bar": "red.png"})",
         [](Node* n) { return dynamic_cast<engine::Slider*>(n) != nullptr; },
         {0.5f, 0.5f},
         true},
        {R"({"kind": "sprite", "picture": "red.png"})",
         [](Node* n) { return dynamic_cast<engine::Sprite*>(n) != nullptr; },
         {0.5f, 0.5f},
         false},
    };
    for (const Case& c : cases) {
        auto root = withChildren(c.json);
        ASSERT_TRUE(root) << c.json;
        Node* n = root->getChildren()[0].get();
        EXPECT_TRUE(c.isKind(n)) << c.json;
        EXPECT_EQ(n->getAnchorPoint(), c.anchor) << c.json;
        // A plain node has no touch state, so the touchEnabled value in its row is not compared.
        if (dynamic_cast<engine::Widget*>(n)) {
            EXPECT_EQ(widgetTouch(n), c.touchEnabled) << c.json;
        }
    }
}

TEST_F(LayoutLoaderTest, WidgetPropertiesAreSet) {
    // Names are unique among the children because the checks below look each widget up by name. B
    // and B9 share a picture but differ in "size", which shows where the size of a button comes
    // from.
    auto root = withChildren(R"(
        {"kind": "button", "name": "B", "normal": "red.png", "pressed": "green.png", "disabled": "green.png",
         "enabled": false, "swallowTouches": false},
        {"kind": "button", "name": "B9", "normal": "red.png", "scale9": true, "capInsets": [5, 5, 50, 30],
         "size": [200, 50], "touchEnabled": false},
        {"kind": "checkbox", "name": "C", "background": "red.png", "cross": "green.png", "selected": true},
        {"kind": "image", "name": "I", "picture": "green.png"},
        {"kind": "image", "name": "I2", "picture": "green.png", "size": [5, 6]},
        {"kind": "text", "name": "T", "font": "test.fnt", "text": "abc", "alignment": "right"},
        {"kind": "slider", "name": "S", "bar": "red.png", "progress": "green.png", "percent": 35},
        {"kind": "panel", "name": "P", "size": [10, 10], "backgroundColor": [1, 2, 3, 4],
         "backgroundImage": "red.png"},
        {"kind": "sprite", "name": "SP", "picture": "green.png", "flipX": true, "blend": "additive"})");
    ASSERT_TRUE(root);
    auto* b = root->getChildByName<engine::Button>("B");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getNormalFile(), "red.png");
    EXPECT_EQ(b->getPressedFile(), "green.png");
    EXPECT_EQ(b->getDisabledFile(), "green.png");
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(b->isSwallowTouches());
    // With no "size" given, the button takes the 60 x 40 of red.png.
    EXPECT_EQ(b->getContentSize(), (Size{60, 40}));
    auto* b9 = root->getChildByName<engine::Button>("B9");
    EXPECT_TRUE(b9->isScale9Enabled());
    // The scale9 button keeps the size from the layout instead of the size of its picture.
    EXPECT_EQ(b9->getContentSize(), (Size{200, 50}));
    EXPECT_FALSE(b9->isTouchEnabled());
    EXPECT_TRUE(root->getChildByName<engine::CheckBox>("C")->isSelected());
    // The first image falls back on the 20 x 20 of green.png; the second has its own "size", and
    // that wins over the picture.
    EXPECT_EQ(root->getChildByName<engine::ImageView>("I")->getContentSize(), (Size{20, 20}));
    EXPECT_EQ(root->getChildByName<engine::ImageView>("I2")->getContentSize(), (Size{5, 6}));
    auto* t = root->getChildByName<engine::TextBMFont>("T");
    EXPECT_EQ(t->getString(), "abc");
    EXPECT_EQ(t->getFntFile(), "test.fnt");
    EXPECT_EQ(t->getTextHorizontalAlignment(), engine::TextHAlignment::Right);
    // The text measures itself: three characters advancing 10 on a line of 20.
    EXPECT_EQ(t->getContentSize(), (Size{30, 20}));
    EXPECT_EQ(root->getChildByName<engine::Slider>("S")->getPercent(), 35);
    auto* p = root->getChildByName<engine::Panel>("P");
    EXPECT_EQ(p->getBackGroundColor(), (engine::Color4B{1, 2, 3, 4}));
    EXPECT_EQ(p->getBackGroundImage(), "red.png");
    EXPECT_EQ(p->getContentSize(), (Size{10, 10}));  // a panel never takes its picture's size
    auto* sp = root->getChildByName<engine::Sprite>("SP");
    EXPECT_TRUE(sp->isFlippedX());
    EXPECT_EQ(sp->getBlendMode(), engine::BlendMode::Additive);
}

TEST_F(LayoutLoaderTest, ChildrenKeepFileOrderWithinTheirZ) {
    // Children without a "z" count as 0. The order is therefore "back" at -2, then "first",
    // "second" and "third" as they stand in the file, then "top" at 5, although "top" was written
    // second and "back" fourth.
    auto root = withChildren(R"(
        {"kind": "node", "name": "first"}, {"kind": "node", "name": "top", "z": 5},
        {"kind": "node", "name": "second"}, {"kind": "node", "name": "back", "z": -2},
        {"kind": "node", "name": "third", "children": [
            {"kind": "node", "name": "third.a"}, {"kind": "node", "name": "third.b"}]})");
    ASSERT_TRUE(root);
    std::vector<std::string> names;
    for (const auto& c : root->getChildren()) names.push_back(c->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"back", "first", "second", "third", "top"}));
    Node* third = root->getChildByName("third");
    // Asserted and not just expected, since the next lines index both children.
    ASSERT_EQ(third->getChildrenCount(), 2u);
    EXPECT_EQ(third->getChildren()[0]->getName(), "third.a");
    EXPECT_EQ(third->getChildren()[1]->getName(), "third.b");
    EXPECT_EQ(root->getChildByName("top")->getLocalZOrder(), 5);
}

TEST_F(LayoutLoaderTest, HandWrittenConveniencesAreAccepted) {
    // The text is not strict JSON: it has both comment styles and a comma after the last child,
    // after the last property of the root node and after the root itself. "version" 1 is accepted
    // here, while the table of malformed files has 2 refused.
    auto root = fromText(R"(
        // a comment
        {
          "version": 1,
          "_about": "notes are skipped",
          "root": { "kind": "node", "name": "R", /* inline */ "children": [ {"kind": "node"}, ], },
        })");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(LayoutLoaderTest, MissingPicturesLeaveTheWidgetEmptyAndTheLayoutLoads) {
    testing_support::LogCapture log;
    // A missing picture or particle file is a matter for the one widget, not for the layout. Both
    // nodes are still made, so code that looks them up by name finds them.
    auto root = withChildren(R"({"kind": "button", "name": "B", "normal": "nowhere.png"},
                                {"kind": "particle", "name": "P", "file": "none.plist"})");
    ASSERT_TRUE(root);
    auto* b = root->getChildByName<engine::Button>("B");
    ASSERT_TRUE(b);
    // The name of a picture that failed to load is not kept, so an empty name tells that the
    // button shows none.
    EXPECT_EQ(b->getNormalFile(), "");
    ASSERT_TRUE(root->getChildByName("P"));
    EXPECT_EQ(log.count("nowhere.png"), 1);
    // This prefix marks a refused layout, so it must be absent although the missing picture was
    // logged.
    EXPECT_EQ(log.count("[layout] cannot load"), 0);
}

TEST_F(LayoutLoaderTest, AMissingFileGivesNullAndOneLine) {
    testing_support::LogCapture log;
    // A file that is not there is reported with "cannot read"; one that is there but has bad
    // content is reported with "cannot load", as the next test expects.
    EXPECT_FALSE(LayoutLoader::createNode("uiforms/port/Nothing_port.csb"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[layout] cannot read uiforms/port/Nothing_port.csb");
}

TEST_F(LayoutLoaderTest, MalformedFilesGiveNullAndOneLineWithTheReason) {
    // One faulty layout text and the words its log line must contain. The words are a fragment, so
    // the rest of the message can change without breaking the row.
    struct Case {
        std::string text;
        std::string reason;  // part of the log line
    };
    // Left open on purpose, with two braces still to close. A row either adds properties to the
    // root node and ends with "}}", or closes the node with one brace and puts a "timeline" beside
    // "root".
    const std::string node = R"({"root": {"kind": "node", "name": "R")";
    // Each row carries a single fault, so the reason is not in doubt. In the second, the text
    // stops after 9 characters and the error is placed at column 10, where the value should begin.
    // Nodes are named by their path from the root, with "(no name)" for one that has none.
    // Timeline frames run from 0 to the duration inclusive, so 11 is refused for a duration of 10,
    // and they must rise strictly, so 5 followed by 5 is refused.
    const std::vector<Case> cases = {
        {"", "The document is empty"},
        {"{\"root\": ", "line 1, column 10"},
        {"[1, 2]", "one JSON object"},
        {R"({"version": 1})", "no \"root\""},
        {R"({"root": 3})", "must be a JSON object"},
        {R"({"version": 2, "root": {"kind": "node"}})", "\"version\""},
        {R"({"root": {"kind": "node"}, "extra": 1})", "unknown property \"extra\""},
        {R"({"root": {"name": "R"}})", "needs a \"kind\""},
        {R"({"root": {"kind": "widget"}})", "unknown kind \"widget\""},
        {node + R"(, "postion": [1, 2]}})", "node \"R\": unknown property \"postion\""},
        {node + R"(, "position": [1]}})", "\"position\" must be [x, y]"},
        {node + R"(, "position": "1, 2"}})", "\"position\" must be [x, y]"},
        {node + R"(, "opacity": 300}})", "\"opacity\" must be a whole number from 0 to 255"},
        {node + R"(, "color": "#12345"}})", "\"color\" must be"},
        {node + R"(, "color": [1, 2, 256]}})", "\"color\" must be"},
        {node + R"(, "size": [-1, 2]}})", "must not be negative"},
        {node + R"(, "visible": 1}})", "\"visible\" must be true or false"},
        {node + R"(, "children": {}}})", "\"children\" must be a list"},
        {node + R"(, "children": [3]}})", "under \"R\": a node must be a JSON object"},
        {node +
             R"(, "children": [{"kind": "node", "name": "A", "children": [{"kind": "image", "picture": 5}]}]}})",
         "node \"R/A/(no name)\": \"picture\" must be a text"},
        {node + R"(, "children": [{"kind": "image", "name": "I", "capInsets": [0, 0, 1, 1]}]}})",
         "\"capInsets\" needs \"scale9\""},
        {node + R"(, "children": [{"kind": "button", "name": "B", "picture": "red.png"}]}})",
         "node \"R/B\": unknown property \"picture\""},
        {node + R"(, "children": [{"kind": "text", "name": "T", "alignment": "middle"}]}})",
         "\"left\", \"center\""},
        {node + R"(, "children": [{"kind": "slider", "name": "S", "percent": 101}]}})", "\"percent\""},
        {node + R"(, "children": [{"kind": "text", "name": "T", "size": [10, 10]}]}})",
         "takes the size of its text"},
        {node + R"(, "children": [{"kind": "particle", "name": "P"}]}})", "needs a \"file\""},
        {node + "}, \"timeline\": []}", "the timeline must be a JSON object"},
        {node + "}, \"timeline\": {}}", "needs a \"duration\""},
        {node +
             R"(}, "timeline": {"duration": 10, "tracks": [{"node": "X", "rotation": [{"frame": 0, "value": 1}]}]}})",
         "no node has that name"},
        {node +
             R"(}, "timeline": {"duration": 10, "tracks": [{"node": "R", "rotation": [{"frame": 11, "value": 1}]}]}})",
         "\"frame\" must be a whole number from 0 to 10"},
        {node +
             R"(}, "timeline": {"duration": 10, "tracks": [{"node": "R", "rotation": [{"frame": 5, "value": 1}, {"frame": 5, "value": 2}]}]}})",
         "rising frame order"},
        {node + R"(}, "timeline": {"duration": 10, "tracks": [{"node": "R", "rotation": [{"value": 1}]}]}})",
         "needs a \"frame\" from 0 to the duration 10"},
        {node + R"(}, "timeline": {"duration": 10, "tracks": [{"node": "R", "opacity": [{"frame": 1}]}]}})",
         "has no \"value\""},
        {node + R"(}, "timeline": {"duration": 10, "tracks": [{"node": "R", "spin": []}]}})",
         "unknown property \"spin\""},
        {node +
             R"(}, "timeline": {"duration": 10, "tracks": [{"node": "R", "rotation": [{"frame": 1, "value": 2, "ease": "wobble"}]}]}})",
         "\"ease\" must be one of"},
        {node + R"(}, "timeline": {"duration": 10, "animations": {"a": [4, 2]}}})", "animation \"a\""},
        {node + R"(}, "timeline": {"duration": 10, "speed": 0}})", "\"speed\" must be above 0"},
    };
    for (const Case& c : cases) {
        // The same file name is written over for each row, so the loader has to read the file anew
        // on every call.
        testing_support::writeFile(root_ + "bad.csb", c.text);
        // A new capture for each row, so that the count of one line covers this load and not the
        // earlier ones.
        testing_support::LogCapture log;
        EXPECT_FALSE(LayoutLoader::createNode("bad.csb")) << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        // rfind with position 0 can match only at the very start, so this tests for a prefix: the
        // file name must come first and the reason after it.
        EXPECT_EQ(log.lines()[0].rfind("[layout] cannot load bad.csb: ", 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
}

TEST_F(LayoutLoaderTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep;
    const int levels = 50000;  // far beyond any layout, deep enough to break a recursive parser
    // Each level opens an object and a list, so the brackets nest twice as deep as the nodes; the
    // second loop closes them in pairs.
    for (int i = 0; i < levels; ++i) deep += R"({"kind": "node", "children": [)";
    for (int i = 0; i < levels; ++i) deep += "]}";
    testing_support::LogCapture log;
    EXPECT_FALSE(fromText(R"({"root": )" + deep + "}"));
    EXPECT_EQ(log.count("nested too deeply"), 1);

    std::string fine;
    // The limit is inclusive: exactly kMaxDepth nodes, counting the root and the innermost one
    // with its empty list, must still load. This guards against a check that refuses one level too
    // early.
    for (int i = 0; i < LayoutLoader::kMaxDepth; ++i) fine += R"({"kind": "node", "children": [)";
    for (int i = 0; i < LayoutLoader::kMaxDepth; ++i) fine += "]}";
    EXPECT_TRUE(fromText(R"({"root": )" + fine + "}"));
}

TEST_F(LayoutLoaderTest, EachCallBuildsAFreshTree) {
    testing_support::writeFile(root_ + "one.csb", R"({"root": {"kind": "node", "name": "R"}})");
    // Both trees are held at once. If the first were released before the second was built, the
    // same address could be reused and the comparison below would say nothing.
    auto a = LayoutLoader::createNode("one.csb");
    auto b = LayoutLoader::createNode("one.csb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    testing_support::LogCapture log;
    // The file is a valid layout, but with no "timeline" there is nothing to build; the call gives
    // null and logs that, and does not return an empty timeline.
    EXPECT_FALSE(LayoutLoader::createTimeline("one.csb"));
    EXPECT_EQ(log.count("has no timeline"), 1);
}

}  // namespace
