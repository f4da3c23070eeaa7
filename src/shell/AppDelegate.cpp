#include "shell/AppDelegate.h"

#include <memory>

#include "bridge/MessageNames.h"
#include "challenge/ChallengeBoards.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/media/AudioEngine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/MessageBus.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "options/OptionBoards.h"
#include "options/themes/ThemeBoards.h"
#include "results/ResultsBoards.h"
#include "screen/ScreenMetrics.h"
#include "shell/BottomMenuNode.h"
#include "shell/PlayBoard.h"
#include "shell/StartLayer.h"
#include "table/TableScene.h"

namespace {

constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr float kVolume = 1.0f;
// The owner of the scheduled decoding of the effects.
constexpr char kEffectDecoder = 0;
constexpr const char* kDecodeKey = "decodeEffects";

}  // namespace

// One effect a frame, from the second frame on, on every host (desktop, browser, phone): the
// first frame is not kept waiting, and no effect waits to be decoded until it first plays.
void AppDelegate::decodeEffectsAfterTheFirstFrame() {
    auto* scheduler = engine::Director::share()->getScheduler();
    scheduler->schedule(&kEffectDecoder, kDecodeKey, 0, engine::Scheduler::kRepeatForever, 1.5f * kFrameInterval,
                        [scheduler](float) {
                            if (!engine::AudioEngine::share()->preloadNext())
                                scheduler->unschedule(&kEffectDecoder, kDecodeKey);
                        });
}

const std::vector<std::string>& AppDelegate::searchPaths() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> paths = {
        "Resources", "res", "uiforms", "uiforms/Default", "uiforms/ui", "uiforms/land", "uiforms/port",
        // The resources folder itself: every file name of the game is written from there.
        ""};
    return paths;
}

const std::vector<std::string>& AppDelegate::soundEffects() {
    static const std::vector<std::string> effects = {
        "sound/draw_card1-wav.mp3",
        "sound/draw_card3-wav.mp3",
        "sound/card_error-wav.mp3",
        "sound/new_deal-wav.mp3",
        "sound/main_menu_slide_in-wav.wav",
        "sound/main_menu_slide_out-wav.wav",
        "sound/new_record.mp3",
        "sound/undo.mp3",
        "sound/victory-wav.mp3",
        "sound/place_card-wav.mp3",
        "sound/Achievement.mp3",
        "sound/cardbacksite-wav.mp3",
    };
    return effects;
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::share();
    if (director->getView() == nullptr) director->setView(std::make_unique<engine::View>(kViewName));
    // Our director draws no frame statistics, so there is nothing to switch off.
    HostServices::share()->init();
    director->setAnimationInterval(kFrameInterval);
    setFrameAndDesignSize(true);
    engine::FileSystem::share()->setSearchPaths(searchPaths());

    auto* audio = engine::AudioEngine::share();
    for (const std::string& effect : soundEffects()) audio->preloadEffect(effect);
    decodeEffectsAfterTheFirstFrame();
    audio->setBackgroundMusicVolume(kVolume);
    audio->setEffectsVolume(kVolume);

    // The table builds its bottom menu and its play board through the shell.
    TableScene::setBottomMenuFactory(
        [](bool empty) -> engine::RefPtr<engine::Node> { return BottomMenuNode::create(empty); });
    TableScene::setPlayBoardFactory([](bool withEffect) -> engine::RefPtr<engine::Node> {
        const TableScene* table = runningTable();
        if (table == nullptr) return nullptr;
        const PyramidGame& game = table->getGame();
        const bool hasCards = !game.place().isEmpty() || !game.hand().getClosedQueue().isEmpty() ||
                              !game.hand().getOpenQueue().isEmpty();
        const float menuY = table->getBottomMenu() != nullptr ? table->getBottomMenu()->getPositionY() : 0;
        return PlayBoard::createOnTable(hasCards, menuY, withEffect);
    });
    TableScene::setPlayBoardCloser([](engine::Node* table) { return PlayBoard::closeOnTable(table); });

    // The boards of the other screens, opened by kind over the table.
    registerOptionBoards();
    registerThemeBoards();
    registerChallengeBoards();
    registerResultsBoards();

    // The start screen on the very first start only; every later start resumes at the table.
    director->runWithScene(StartLayer::isFirstStart() ? StartLayer::createScene() : StartLayer::createTableScene());
    return true;
}

void AppDelegate::endIntro() {
    if (StartLayer* start = StartLayer::running()) start->skip();
}

TableScene* AppDelegate::runningTable() {
    engine::Scene* scene = engine::Director::share()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* table = dynamic_cast<TableScene*>(child.get())) return table;
    }
    return nullptr;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::share()->stopAnimation();
    engine::MessageBus::share()->post(Msg::kGameEnterBackground);
    Analytics::umengApplicationDidEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::share()->startAnimation();
    Analytics::umengApplicationWillEnterForeground();
}
