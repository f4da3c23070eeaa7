/*
 * Draws one playing card as a node with a background child and, when open, a face node holding
 * number, small mark and large picture. Scale and size are class-wide: setCardScaleAndSize derives
 * them from the window, and initCard reads the scale when a card is built, so cards made earlier
 * keep theirs until they are initialised again or flipped. card_.isOpen selects which pictures are
 * built, so it is set before any rebuild, and the background comes before the face, which is laid
 * out by its size. Flips swap the side half way through a tagged action.
 */
#include "table/CardSprite.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "screen/ScreenMetrics.h"
#include "screen/Themes.h"

// Placeholders until setCardScaleAndSize succeeds: cards built before that are drawn at scale 1,
// and the card size is zero.
float CardSprite::m_scale = 1;
engine::Size CardSprite::m_cardSize;

namespace {

// Marks and words are both indexed by suitIndex, so the two arrays have to keep the same suit
// order.
constexpr std::array<const char*, 4> kSuitMarks = {"Card-Color-Spades", "Card-Color-Hearts",
                                                   "Card-Color-Clubs", "Card-Color-Diamonds"};
constexpr std::array<const char*, 4> kSuitWords = {"Spades", "Hearts", "Clubs", "Diamonds"};
constexpr std::array<const char*, 3> kCourtWords = {"Jack", "Queen", "King"};
constexpr int kFirstCourtRank = 11;

// The style whose number sits higher and whose marks are smaller.
constexpr int kCompactStyle = 2;

// Where the three face pictures sit, in shares of the background's size, and their scales.
struct FaceLayout {
    engine::Vec2 number;
    float numberScale;
    engine::Vec2 mark;
    float markScale;
    engine::Vec2 large;
    float largeScale;
};
constexpr FaceLayout kStandardLayout{{-0.19f, 0.29f}, 0.9f, {0.19f, 0.29f}, 0.55f, {0.0f, -0.15f}, 1.0f};
constexpr FaceLayout kCompactLayout{{-0.2f, 0.32f}, 0.8f, {0.19f, 0.29f}, 0.5f, {0.0f, -0.12f}, 1.0f};

// Clamped so that a colour outside 0 to 3 still picks an existing entry: -1 gives spades, 7 gives
// diamonds.
int suitIndex(const Card& card) { return std::clamp(static_cast<int>(card.color), 0, 3); }

// Turns shares into an offset from the card's centre: {-0.19, 0.29} on a 200 by 300 background
// gives (-38, 87), which is left of and above the centre.
engine::Vec2 scaled(engine::Vec2 share, engine::Size size) {
    return {share.x * size.width, share.y * size.height};
}

}  // namespace

// --- class-wide scale and size

void CardSprite::setCardScaleAndSize() { setCardScaleAndSize(CLDWinSize()); }

void CardSprite::setCardScaleAndSize(engine::Size window) {
    engine::TexturePtr face = engine::TextureCache::share()->addImage(kFaceBackgroundFile);
    // Without a usable face picture the previous scale and size stay in force, which also avoids
    // dividing by a zero width.
    if (!face || face->width() <= 0) return;
    const float w = static_cast<float>(face->width());
    const float h = static_cast<float>(face->height());
    // A window that grows past the design's short side (a squat frame keeps the design's height
    // and widens) never grows the cards: they are sized on the design, like every layout.
    const float shortSide = std::min({window.width, window.height, kPortraitDesignSize.width});
    // Makes the visible part of a card exactly one column wide. If a column came to 100, the
    // picture were 200 wide and the visible share 0.8, the scale would be 100 / 160 = 0.625, and
    // the card width below 200 * 0.625 * 0.8 = 100 again.
    m_scale = ((shortSide - kTableMargin) / kCardsAcross) / (w * kVisibleShare);
    m_cardSize = engine::Size{w, h} * (m_scale * kVisibleShare);
    setTableCardSize(m_cardSize);
}

// --- face pictures

std::string CardSprite::styleSuffix(int style) {
    // Styles below 2 use the plain file names; style 3 gives "-s3".
    if (style < 2) return "";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "-s%d", style);
    return buffer;
}

// Lists the files and places in drawing order. A queen of hearts in style 2 gives
// Card-Red-Num-12-s2, Card-Color-Hearts-s2 and Card-Texture-QueenHearts-s2; a seven of spades in
// style 1 gives Card-Black-Num-07 and then Card-Color-Spades twice, small and large.
std::vector<CardSprite::FacePicture> CardSprite::facePictures(const Card& card, int style,
                                                              engine::Size background) {
    const std::string suffix = styleSuffix(style);
    const int suit = suitIndex(card);
    const FaceLayout& layout = style == kCompactStyle ? kCompactLayout : kStandardLayout;

    char number[64];
    std::snprintf(number, sizeof number, "Pic/%s%02d%s.png",
                  card.isRed() ? "Card-Red-Num-" : "Card-Black-Num-", card.number, suffix.c_str());
    const std::string mark = std::string("Pic/") + kSuitMarks[suit] + suffix + ".png";
    std::string large = mark;
    // Ranks outside the court keep the suit mark as their large picture. The two bounds also keep
    // the index into kCourtWords within its three entries, as long as kKing is 13.
    if (card.number >= kFirstCourtRank && card.number <= Card::kKing) {
        large = std::string("Pic/Card-Texture-") + kCourtWords[card.number - kFirstCourtRank] +
                kSuitWords[suit] + suffix + ".png";
    }
    return {
        {number, scaled(layout.number, background), layout.numberScale},
        {mark, scaled(layout.mark, background), layout.markScale},
        {large, scaled(layout.large, background), layout.largeScale},
    };
}

// --- creation

engine::RefPtr<CardSprite> CardSprite::create(const Card& card) {
    auto sprite = engine::makeRef<CardSprite>();
    return sprite->init(card) ? sprite : nullptr;
}

engine::RefPtr<CardSprite> CardSprite::create(CardSprite* other) {
    auto sprite = engine::makeRef<CardSprite>();
    return sprite->init(other) ? sprite : nullptr;
}

// Fails when no background could be made, so create returns null instead of an invisible card.
bool CardSprite::init(const Card& card) {
    if (!Node::init()) return false;
    card_ = card;
    initCard();
    return background_ != nullptr;
}

// Builds a fresh card from the other's card data with the current scale and theme; position and
// running actions are not carried over. A null source fails.
bool CardSprite::init(CardSprite* other) { return other != nullptr && init(other->getCardInfo()); }

void CardSprite::initCard() {
    rebuildBackground();
    if (card_.isOpen) {
        rebuildFace();
    } else {
        removeFace();
    }
    setScale(m_scale);
}

// Picks the picture by card_.isOpen, so callers set that first. The pointer is cleared along with
// the child, because creating the new picture may fail and background_ would then point at a
// removed sprite.
void CardSprite::rebuildBackground() {
    if (background_ != nullptr) {
        removeChild(background_);
        background_ = nullptr;
    }
    engine::RefPtr<engine::Sprite> picture;
    if (card_.isOpen) {
        picture = engine::Sprite::create(kFaceBackgroundFile);
    } else {
        picture = createCardBack();
        if (picture) {
            picture->setScale(m_scale - kBackScaleReduction);
            picture->setPosition(0, kBackRaise);
        }
    }
    if (!picture) return;  // a missing picture leaves the card empty (and not hittable)
    background_ = picture.get();
    // Layer 0 keeps the background beneath the face node, which is added at 1, whichever of the
    // two is rebuilt last.
    addChild(picture, 0);
}

engine::RefPtr<engine::Sprite> CardSprite::createCardBack() {
    Themes* skins = Themes::share();
    const std::string chosen = skins->getCardBgFileNameByCardBgId(skins->getCardBackID());
    if (auto back = chosen.empty() ? nullptr : engine::Sprite::create(chosen)) return back;
    // A downloaded back whose file has gone would leave every face-down card (the whole stock)
    // blank and untouchable: the first built-in back stands in.
    const std::string first = skins->getCardBgFileNameByCardBgId(1);
    engine::Log::debug("[card] cannot show the card back \"%s\", showing \"%s\"", chosen.c_str(),
                       first.c_str());
    // When the first back is the one that just failed, trying it again is pointless; null leaves
    // the card without a background.
    return first == chosen ? nullptr : engine::Sprite::create(first);
}

void CardSprite::removeFace() {
    if (face_ == nullptr) return;
    removeChild(face_);
    face_ = nullptr;
}

void CardSprite::rebuildFace() {
    removeFace();
    auto face = engine::Node::create();
    face_ = face.get();
    addChild(face, 1);
    // The empty face node stays, but nothing can be placed on it without the background's size.
    if (background_ == nullptr) return;
    for (const FacePicture& picture :
         facePictures(card_, Themes::share()->getCardFaceID(), background_->getContentSize())) {
        auto sprite = engine::Sprite::create(picture.file);
        if (!sprite) break;  // the pictures after a missing one are left out too
        sprite->setPosition(picture.position);
        sprite->setScale(picture.scale);
        face_->addChild(sprite, 1);
    }
}

// --- turning over

void CardSprite::showOpenStatus() {
    card_.isOpen = true;
    rebuildBackground();
    rebuildFace();
}

void CardSprite::showClosedStatus() {
    card_.isOpen = false;
    removeFace();
    rebuildBackground();
}

void CardSprite::open() { flipTo(true); }

void CardSprite::close() { flipTo(false); }

void CardSprite::flipTo(bool faceUp) {
    // During a flip card_.isOpen still names the old side until half way, so the flip's target is
    // what counts. A second open() while opening is ignored, and a close() at that moment turns
    // the card back.
    const bool showing = isFlipping() ? flipTarget_ : card_.isOpen;
    if (showing == faceUp) return;
    // A reversed flip starts from the width the card has just then, so it does not jump; two flips
    // at once would fight over the scale.
    stopActionByTag(kFlipActionTag);
    flipTarget_ = faceUp;
    // The side changes when the card is edge-on, half way through.
    auto flip = engine::Sequence::create(engine::ScaleTo::create(kFlipHalfDuration, 0, m_scale),
                                         engine::CallFunc::create([this, faceUp] {
                                             if (faceUp) {
                                                 showOpenStatus();
                                             } else {
                                                 showClosedStatus();
                                             }
                                         }),
                                         engine::ScaleTo::create(kFlipHalfDuration, m_scale));
    // Tagged before it runs: isFlipping and the stop above find the flip by this tag alone.
    flip->setTag(kFlipActionTag);
    runAction(flip);
}

bool CardSprite::isFlipping() const { return getActionByTag(kFlipActionTag) != nullptr; }

// --- hit test

bool CardSprite::containThePos(engine::Vec2 worldPoint) const {
    if (background_ == nullptr) return false;
    // Node space already takes out the card's position and scale, so the limits below are in
    // unscaled picture units and m_scale must not be applied again.
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    const engine::Size size = background_->getContentSize();
    // Only the visible share around the centre can be hit, the same share m_cardSize is measured
    // by. For a picture 200 wide and a share of 0.8 the limit is 80 to either side, and a point
    // exactly on it counts as a hit.
    const float halfW = size.width * kVisibleShare / 2;
    const float halfH = size.height * kVisibleShare / 2;
    return local.x >= -halfW && local.x <= halfW && local.y >= -halfH && local.y <= halfH;
}
