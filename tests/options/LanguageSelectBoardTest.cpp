// The language board: choosing a language by its button (stored, reported, announced once), the
// mark, the title in capitals within its plate, the names in their own scripts, and the device's
// language coming back while the player has never chosen.

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/text/Label.h"
#include "options/LanguageSelectBoard.h"

namespace {

// A placeholder's label is found under the placeholder's name plus kLabelSuffix. The result is
// null when no such node exists or when it is not a Label, since dynamic_cast turns both into
// null.
engine::Label* labelOf(const BaseBoard& board, const std::string& placeholder) {
    return dynamic_cast<engine::Label*>(
        LayoutHelper::seekNodeByName(board.getRootNode(), placeholder + LayoutHelper::kLabelSuffix));
}

}  // namespace

// Drives the board by taps and reads the outcome in four places: the settings store, the shared
// Language, the messages posted and the events sent to the host.
class LanguageSelectBoardTest : public BoardTest {
protected:
    // Opens the board, lets its layout come to rest, then discards the messages and host calls
    // made so far, so that later checks see what the test itself caused. EXPECT_NE does not leave
    // the function, hence each caller asserts on the pointer again.
    LanguageSelectBoard* openBoard() {
        auto* board = dynamic_cast<LanguageSelectBoard*>(open(LANGUAGE_SELECT, false));
        EXPECT_NE(board, nullptr);
        step(framesFor(0.3f));  // its layout drops in even after a turn
        takeMessages();
        host_->clearCalls();
        return board;
    }
    static engine::Node* child(const BaseBoard& board, const std::string& name) {
        return LayoutHelper::seekNodeByName(board.getRootNode(), name);
    }
    // The number of the button at whose height the mark stands; 0 when none.
    static int markedButton(const BaseBoard& board) {
        const engine::Node* sign = child(board, "ImgSelectedSign");
        for (int n = 1; sign != nullptr && n <= Language::kLanguageCount; ++n) {
            const engine::Node* button = child(board, "BtnSelect" + std::to_string(n));
            // The heights are compared exactly, so the mark has to carry the very y of its button.
            // Were two buttons at one height, the lower number would be returned.
            if (button != nullptr && button->getPositionY() == sign->getPositionY()) return n;
        }
        return 0;
    }
};

TEST_F(LanguageSelectBoardTest, TappingALanguageChoosesStoresReportsAndAnnouncesItOnce) {
    LanguageSelectBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    // Buttons count from 1 and the language list from 0: English is index 1 and has button 2.
    EXPECT_EQ(markedButton(*board), 2) << "English";
    const float signX = child(*board, "ImgSelectedSign")->getPositionX();

    tapChild(*board, "BtnSelect4");
    // Button 4 stands for index 3, French. The fallback of -1 is no language's index, so a value
    // that was not stored cannot pass.
    EXPECT_EQ(store().getInt(SettingsKeys::kSelectLanguage, -1), 3);
    EXPECT_TRUE(store().getBool(SettingsKeys::kHasAlreadySelectLanguage, false));
    EXPECT_EQ(Language::shared()->getCurLangIdx(), 3);
    EXPECT_EQ(markedButton(*board), 4);
    EXPECT_EQ(child(*board, "ImgSelectedSign")->getPositionX(), signX) << "the mark only moves up and down";
    // Exactly one message, compared as a whole list: a second announcement of the same choice
    // would fail here.
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgUpdateLanguage", 0}}));
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"SelectLanguage:French"});
    // The open board shows its title in the new language at once, without being opened again.
    EXPECT_EQ(labelOf(*board, "TextTitle")->getString(), "LANGUE");

    host_->clearCalls();
    tapChild(*board, "BtnSelect4");
    EXPECT_TRUE(takeMessages().empty()) << "the same language again announces nothing";
    // The tap is still reported to the host although the language stays as it was; the
    // announcement is what depends on a real change.
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"SelectLanguage:French"});
}

TEST_F(LanguageSelectBoardTest, EveryButtonChoosesItsOwnLanguage) {
    LanguageSelectBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    // The names sent in the report, in list order, so that button n belongs to names[n - 1].
    const std::vector<std::string> names = {
        "ChineseSimplified", "English", "ChineseTraditional", "French",    "German", "Korean", "Portuguese",
        "Russian",           "Spanish", "Japanese",           "Indonesian"};
    for (int n = 1; n <= Language::kLanguageCount; ++n) {
        tapChild(*board, "BtnSelect" + std::to_string(n));
        EXPECT_EQ(Language::shared()->getCurLangIdx(), n - 1);
        EXPECT_EQ(markedButton(*board), n);
        // The host's calls are not cleared between taps, so the list grows and the newest event is
        // the last one.
        EXPECT_EQ(eventsSent().back(), "SelectLanguage:" + names[static_cast<size_t>(n - 1)]);
    }
}

TEST_F(LanguageSelectBoardTest, OpeningBeforeEverChoosingBringsTheDeviceLanguageBack) {
    Language::setDeviceLanguageCode("de");
    // Opened directly and not through openBoard, which would discard the very message checked
    // below. The code "de" maps to index 4, whose button is number 5.
    auto* board = dynamic_cast<LanguageSelectBoard*>(open(LANGUAGE_SELECT, true));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Language::shared()->getCurLangIdx(), 4);
    EXPECT_EQ(store().getInt(SettingsKeys::kSelectLanguage, -1), 4);
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgUpdateLanguage", 0}}));
    EXPECT_EQ(markedButton(*board), 5) << "the mark follows the language that became current";
    EXPECT_EQ(labelOf(*board, "TextTitle")->getString(), "SPRACHE");
}

TEST_F(LanguageSelectBoardTest, OpeningAfterAChoiceKeepsItWhateverTheDeviceSays) {
    useLanguage(8);
    // Drops the message of the change to 8, so that the empty list below speaks of the opening
    // alone.
    takeMessages();
    Language::setDeviceLanguageCode("de");
    auto* board = dynamic_cast<LanguageSelectBoard*>(open(LANGUAGE_SELECT, true));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Language::shared()->getCurLangIdx(), 8);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(markedButton(*board), 9);
}

TEST_F(LanguageSelectBoardTest, ATitleInCapitalsFitsItsPlateAndNamesKeepTheirOwnScript) {
    LanguageSelectBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    engine::Label* title = labelOf(*board, "TextTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "LANGUAGE");
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_GE(title->getScale(), LanguageSelectBoard::kTitleMinScale);
    EXPECT_LE(title->getScale(), LanguageSelectBoard::kTitleMaxScale);
    const engine::Node* plate = child(*board, "ImgTitleBg");
    // The line width is counted before scaling, so width times scale is the drawn width, and that
    // is the plate less 80. For example, a plate of 480 and a scale of 0.5 ask for a line width of
    // 800, since 800 * 0.5 = 400.
    EXPECT_NEAR(title->getMaxLineWidth() * title->getScale(), plate->getContentSize().width - 80, 1e-2);

    // The board is in English here, yet the language names must not be translated: a player
    // looking for a language has to recognise its own name for itself.
    const std::vector<std::string> names = {"简体中文", "English", "繁體中文",        "Français",
                                            "Deutsch",  "한국어",  "Português",       "Русский",
                                            "Español",  "日本語",  "Bahasa Indonesia"};
    for (int n = 1; n <= Language::kLanguageCount; ++n) {
        engine::Label* label = labelOf(*board, "Text" + std::to_string(n));
        ASSERT_NE(label, nullptr) << n;
        EXPECT_EQ(label->getString(), names[static_cast<size_t>(n - 1)]);
        EXPECT_EQ(label->getMaxLineWidth(), 0) << "no width limit";
    }
}

TEST_F(LanguageSelectBoardTest, AButtonWhoseNameNamesNoLanguageChoosesNothing) {
    LanguageSelectBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    // Languages have button numbers from 1 up, so 0 matches none of them. The tap is handled, but
    // store, messages, events and mark stay as they were.
    child(*board, "BtnSelect3")->setName("BtnSelect");  // still wired; its name gives 0
    tapChild(*board, "BtnSelect");
    EXPECT_EQ(Language::shared()->getCurLangIdx(), Language::kEnglish);
    EXPECT_FALSE(store().getBool(SettingsKeys::kHasAlreadySelectLanguage, false));
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_TRUE(eventsSent().empty());
    EXPECT_EQ(markedButton(*board), 2);
}

TEST_F(LanguageSelectBoardTest, TheNumberOfAButtonIsTheDigitsOfItsName) {
    struct Case {
        std::string name;
        int number;
    };
    // The digits of a name are joined in order, so "B1tn2" gives 12. A name without digits gives
    // 0, and so does a number too large for an int; the empty name is a case of its own and gives
    // 1.
    for (const Case& c : {Case{"BtnSelect11", 11}, Case{"BtnSelect1", 1}, Case{"BtnSelect", 0}, Case{"", 1},
                          Case{"B1tn2", 12}, Case{"BtnSelect99999999999", 0}}) {
        EXPECT_EQ(LanguageSelectBoard::numberInName(c.name), c.number) << c.name;
    }
}

TEST_F(LanguageSelectBoardTest, TheLayoutDropsInEvenAfterATurnAndTheCloseButtonSlidesItDown) {
    // The RefPtr keeps the board alive after it leaves its parent, so its parent and position can
    // still be read at the end.
    engine::RefPtr<BaseBoard> board = open(LANGUAGE_SELECT, false);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->getPosition(), (engine::Vec2{360, 640}));
    // Though opened without animation, the layout starts 1280 above its place and comes to rest at
    // 0 within 0.3 seconds.
    EXPECT_EQ(board->getRootNode()->getPosition(), (engine::Vec2{0, 1280}));
    step(framesFor(0.3f));
    EXPECT_NEAR(board->getRootNode()->getPositionY(), 0, 1e-3);
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());

    takeSounds();
    tapChild(*board, "ButtonClose");
    // The manager lets go of the board at once, while the slide is still to run; the board leaves
    // its parent when the slide ends.
    EXPECT_EQ(manager().size(), 0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sound/main_menu_slide_out-wav.wav"});
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(board->getParent(), nullptr);
    // The board rests at height 640 and slides down by 1280, which leaves it at -640.
    EXPECT_NEAR(board->getPositionY(), 640 - 1280, 1e-3);
}
