#include "game/PyramidSolverLayout.h"

#include <algorithm>
#include <bit>

#include "game/PyramidSolverTable.h"

namespace solver_internal {

namespace {

constexpr int kRows = 7;
constexpr uint64_t kCycleCode = 31;  // boundaries run 0..24
constexpr int kCodeShift = kSlots + kMaxHand;
constexpr int kPlaces = kMaxHand + 1;  // waste counts 0..24

uint32_t bit(int i) { return i < 0 ? 0u : 1u << i; }

int highestBit(uint32_t x) { return 31 - std::countl_zero(x); }

struct SlotTables {
    std::array<int, kSlots> row{};
    std::array<uint32_t, kSlots> related{};  // slots lying on this one or under it, directly or not
};

// Whether the card at (rowA, posA) lies on top of the card at (rowB, posB), directly or through
// other cards: then neither can be free while the other is still there.
bool onTopOf(int rowA, int posA, int rowB, int posB) {
    const int depth = rowA - rowB;
    return depth > 0 && posA >= posB && posA <= posB + depth;
}

const SlotTables& slotTables() {
    static const SlotTables tables = [] {
        SlotTables t;
        for (int r = 0, slot = 0; r < kRows; ++r) {
            for (int i = 0; i <= r; ++i) t.row[static_cast<size_t>(slot++)] = r;
        }
        for (int a = 0; a < kSlots; ++a) {
            const int rowA = t.row[static_cast<size_t>(a)], posA = a - SolverLayout::firstSlotOfRow(rowA);
            for (int b = 0; b < kSlots; ++b) {
                const int rowB = t.row[static_cast<size_t>(b)], posB = b - SolverLayout::firstSlotOfRow(rowB);
                if (onTopOf(rowA, posA, rowB, posB) || onTopOf(rowB, posB, rowA, posA))
                    t.related[static_cast<size_t>(a)] |= bit(b);
            }
        }
        return t;
    }();
    return tables;
}

}  // namespace

int SolverLayout::rowOfSlot(int slot) { return slotTables().row[static_cast<size_t>(slot)]; }

void SolverLayout::load(const SolverPosition& position, int drawCount, int recycleLimit,
                        bool collapseCycles) {
    rank_.fill(0);
    card_.fill(Card());
    partners_.fill(0);
    rankIds_.fill(0);
    handOfRank_.fill(0);
    drawCount_ = drawCount == 3 ? 3 : 1;
    recycleLimit_ = recycleLimit < 0 ? -1 : recycleLimit;
    collapse_ = collapseCycles;
    lastPass_ = false;
    initial_ = State();

    for (int r = 0; r < kRows; ++r) {
        for (const auto& card : position.rows[static_cast<size_t>(r)]) {
            const int slot = firstSlotOfRow(r) + card.area_id;
            rank_[static_cast<size_t>(slot)] = card.number;
            card_[static_cast<size_t>(slot)] = card;
            initial_.pyramid |= bit(slot);
        }
    }
    // Drawing order: the waste from its bottom, then the stock from its top.
    std::vector<Card> sequence(position.waste.begin(), position.waste.end());
    sequence.insert(sequence.end(), position.stock.rbegin(), position.stock.rend());
    handSize_ = static_cast<int>(sequence.size());
    for (int i = 0; i < handSize_; ++i) {
        rank_[static_cast<size_t>(kHandIdBase + i)] = sequence[static_cast<size_t>(i)].number;
        card_[static_cast<size_t>(kHandIdBase + i)] = sequence[static_cast<size_t>(i)];
    }
    for (int i = 0; i < handSize_; ++i) handOfRank_[static_cast<size_t>(rankOfHand(i))] |= bit(i);
    initial_.hand = lowMask(handSize_);
    initial_.boundary = static_cast<uint8_t>(position.waste.size());
    // Under a limit the recycles made already count; without one they change nothing.
    if (recycleLimit_ >= 0)
        initial_.recycles = static_cast<uint8_t>(std::clamp(position.recyclesUsed, 0, recycleLimit_));

    const int ids = kSlots + handSize_;
    for (int a = 0; a < ids; ++a) {
        if (rank_[static_cast<size_t>(a)] != 0)
            rankIds_[static_cast<size_t>(rank_[static_cast<size_t>(a)])] |= uint64_t{1} << a;
    }
    for (int a = 0; a < ids; ++a) {
        const int ra = rank_[static_cast<size_t>(a)];
        if (ra == 0 || ra == Card::kKing) continue;
        uint64_t mates = rankIds_[static_cast<size_t>(Card::kPairSum - ra)];
        if (a < kSlots) mates &= ~uint64_t{slotTables().related[static_cast<size_t>(a)]};
        partners_[static_cast<size_t>(a)] = mates;
    }
}

void SolverLayout::loadLastPass(const SolverPosition& position) {
    load(position, 1, -1, true);
    lastPass_ = true;
}

uint32_t SolverLayout::exposed(uint32_t pyramid) {
    uint32_t covered = 0;
    for (int r = 0; r + 1 < kRows; ++r) {
        const uint32_t row = lowMask(r + 1) << firstSlotOfRow(r);
        covered |= ((pyramid >> (r + 1)) | (pyramid >> (r + 2))) & row;
    }
    return pyramid & ~covered;
}

bool SolverLayout::onCycle(const State& s) const {
    if (drawCount_ == 1) return true;  // every place, without counting
    const int n = std::popcount(s.hand);
    const int k = std::popcount(s.hand & lowMask(s.boundary));
    return k % drawCount_ == 0 || k == n;
}

uint64_t SolverLayout::key(const State& s) const {
    const uint64_t cards = uint64_t{s.pyramid} | (uint64_t{s.hand} << kSlots);
    if (unlimited()) {
        const uint64_t code = collapse_ && !lastPass_ && onCycle(s) ? kCycleCode : s.boundary;
        return cards | (code << kCodeShift);
    }
    // Off the main chain (draw three, a waste count not a multiple of three) turning keeps the
    // count's remainder until the stock runs out, and a later pass never comes back to it.
    const uint64_t lane =
        onCycle(s) ? 0 : static_cast<uint64_t>(std::popcount(s.hand & lowMask(s.boundary)) % drawCount_);
    return cards | (lane << kCodeShift);
}

uint16_t SolverLayout::progress(const State& s) const {
    if (unlimited()) return 0;
    const int waste = std::popcount(s.hand & lowMask(s.boundary));
    return static_cast<uint16_t>(s.recycles * kPlaces + waste);
}

bool SolverLayout::lostAt(int known, const State& s) const {
    if (known < 0 || known == SolverTable::kWon) return false;
    const int now = progress(s);
    if (unlimited() || onCycle(s)) return known <= now;
    // Off the main chain a later pass never returns to the lane: lost there says nothing of
    // fewer recycles, only of as many or more at a later place.
    return known / kPlaces <= now / kPlaces && known % kPlaces <= now % kPlaces;
}

uint64_t SolverLayout::exactKey(const State& s) const {
    const uint64_t recycles = unlimited() ? 0 : s.recycles;
    return uint64_t{s.pyramid} | (uint64_t{s.hand} << kSlots) | (uint64_t{s.boundary} << kCodeShift) |
           (recycles << (kCodeShift + 5));
}

State SolverLayout::turn(const State& s) const {
    State t = s;
    uint32_t stock = s.hand & ~lowMask(s.boundary);
    if (stock == 0) {
        if (s.hand != 0) {
            t.boundary = 0;
            if (t.recycles < UINT8_MAX) ++t.recycles;
        }
        return t;
    }
    int last = 0;
    for (int i = 0; i < drawCount_ && stock != 0; ++i) {
        last = std::countr_zero(stock);
        stock &= stock - 1;
    }
    t.boundary = static_cast<uint8_t>(last + 1);
    return t;
}

State SolverLayout::apply(const State& s, const InnerMove& m) const {
    if (m.kind != InnerMove::Remove) return turn(s);
    State t = s;
    t.pyramid &= ~(bit(m.slotA) | bit(m.slotB));
    t.hand &= ~(bit(m.handA) | bit(m.handB));
    t.recycles = m.recycles;
    const uint32_t waste = t.hand & lowMask(m.boundary);
    t.boundary = static_cast<uint8_t>(waste != 0 ? highestBit(waste) + 1 : 0);
    return t;
}

int SolverLayout::offerHand(const State& s, std::array<Available, kMaxHand>& avail,
                            std::vector<InnerMove>& out) const {
    int count = 0;
    if (lastPass_) {
        // The top of the waste, and the first card of each rank still to come, which may also
        // pair with it (drawn onto it, or met as the stock's top).
        const uint32_t waste = s.hand & lowMask(s.boundary);
        const int top = waste != 0 ? highestBit(waste) : -1;
        if (top >= 0) avail[static_cast<size_t>(count++)] = {static_cast<int8_t>(top), s.boundary, 0};
        uint32_t ranksSeen = 0;
        for (uint32_t h = s.hand & ~waste; h != 0; h &= h - 1) {
            const int hand = std::countr_zero(h);
            const int rank = rankOfHand(hand);
            if (rank == Card::kKing || (ranksSeen & bit(rank)) != 0) continue;
            ranksSeen |= bit(rank);
            avail[static_cast<size_t>(count++)] = {static_cast<int8_t>(hand), s.boundary, 0};
            if (top >= 0 && rankOfHand(top) + rank == Card::kPairSum) {
                InnerMove m;
                m.handA = static_cast<int8_t>(top);
                m.handB = static_cast<int8_t>(hand);
                m.boundary = s.boundary;
                out.push_back(m);
            }
        }
        return count;
    }
    if (collapse_ && unlimited() && drawCount_ == 1) {
        // One card per turn, no recycle limit: every hand card comes round again and again, so
        // the hand is just a supply of partners. Cards of one rank are alike: offer the first.
        uint32_t ranksSeen = 0;
        for (uint32_t h = s.hand; h != 0; h &= h - 1) {
            const int hand = std::countr_zero(h);
            const int rank = rankOfHand(hand);
            if (rank == Card::kKing || (ranksSeen & bit(rank)) != 0) continue;
            ranksSeen |= bit(rank);
            const uint32_t below = s.hand & lowMask(hand);
            avail[static_cast<size_t>(count++)] = {
                static_cast<int8_t>(hand), static_cast<uint8_t>(below != 0 ? highestBit(below) + 1 : 0), 0};
        }
        return count;
    }
    // The remaining hand cards in drawing order, and the places at which they can be played.
    // A place is the number of remaining cards on the waste: there rest[k - 1] is the top of
    // the waste and rest[k] the top of the stock.
    std::array<int8_t, kMaxHand> rest{};
    int n = 0;
    for (uint32_t h = s.hand; h != 0; h &= h - 1)
        rest[static_cast<size_t>(n++)] = static_cast<int8_t>(std::countr_zero(h));
    // Taking rest[j] leaves j cards on the waste wherever it is taken, so on the cycle a card
    // is offered once.
    uint32_t seen = 0;
    auto offer = [&](int hand, uint8_t boundary, uint8_t recycles) {
        if (seen & bit(hand)) return;
        seen |= bit(hand);
        avail[static_cast<size_t>(count++)] = {static_cast<int8_t>(hand), boundary, recycles};
    };
    auto visit = [&](int k, uint8_t recycles) {
        const auto boundary = static_cast<uint8_t>(k == 0 ? 0 : rest[static_cast<size_t>(k - 1)] + 1);
        if (k > 0) offer(rest[static_cast<size_t>(k - 1)], boundary, recycles);
        if (k < n) offer(rest[static_cast<size_t>(k)], boundary, recycles);
        if (k > 0 && k < n &&
            rankOfHand(rest[static_cast<size_t>(k - 1)]) + rankOfHand(rest[static_cast<size_t>(k)]) ==
                Card::kPairSum) {
            InnerMove m;
            m.handA = rest[static_cast<size_t>(k - 1)];
            m.handB = rest[static_cast<size_t>(k)];
            m.boundary = boundary;
            m.recycles = recycles;
            out.push_back(m);
        }
    };
    const int here = std::popcount(s.hand & lowMask(s.boundary));
    if (!collapse_ || (unlimited() && !onCycle(s))) {
        visit(here, s.recycles);
    } else if (unlimited()) {
        // The whole cycle: the rest of this pass, then the start of the next up to here.
        for (int k = 0; k < n; k += drawCount_) visit(k, s.recycles);
        visit(n, s.recycles);
    } else {
        // Under a limit: the places turning reaches in this pass, then, while a recycle is
        // left, those of the next. A card or a pair taken at its earliest place leaves the same
        // stock and waste as later with fewer recycles spent, which is never worse, so each
        // place is offered once; later passes only repeat the next one.
        uint32_t placesSeen = 0;
        auto pass = [&](int from, uint8_t recycles) {
            for (int k = from;; k = std::min(k + drawCount_, n)) {
                if ((placesSeen & bit(k)) == 0) {
                    placesSeen |= bit(k);
                    visit(k, recycles);
                }
                if (k >= n) break;
            }
        };
        pass(here, s.recycles);
        if (n > 0 && s.recycles < recycleLimit_) pass(0, static_cast<uint8_t>(s.recycles + 1));
    }
    for (int i = 0; i < count; ++i) {
        const Available& a = avail[static_cast<size_t>(i)];
        if (rankOfHand(a.hand) != Card::kKing) continue;
        InnerMove m;
        m.handA = a.hand;
        m.boundary = a.boundary;
        m.recycles = a.recycles;
        out.push_back(m);
    }
    return count;
}

void SolverLayout::addRemovals(const State& s, std::vector<InnerMove>& out) const {
    std::array<Available, kMaxHand> avail{};
    const int availCount = offerHand(s, avail, out);
    const uint32_t free = exposed(s.pyramid);
    for (uint32_t a = free; a != 0; a &= a - 1) {
        const int slotA = std::countr_zero(a);
        const int need = Card::kPairSum - rankOfSlot(slotA);
        for (uint32_t b = a & (a - 1); b != 0; b &= b - 1) {
            const int slotB = std::countr_zero(b);
            if (rankOfSlot(slotB) != need) continue;
            InnerMove m;
            m.slotA = static_cast<int8_t>(slotA);
            m.slotB = static_cast<int8_t>(slotB);
            m.boundary = s.boundary;
            m.recycles = s.recycles;
            out.push_back(m);
        }
        for (int i = 0; i < availCount; ++i) {
            if (rankOfHand(avail[static_cast<size_t>(i)].hand) != need) continue;
            InnerMove m;
            m.slotA = static_cast<int8_t>(slotA);
            m.handA = avail[static_cast<size_t>(i)].hand;
            m.boundary = avail[static_cast<size_t>(i)].boundary;
            m.recycles = avail[static_cast<size_t>(i)].recycles;
            out.push_back(m);
        }
    }
}

int16_t SolverLayout::scoreOf(const State& s, const InnerMove& m) const {
    if (m.kind != InnerMove::Remove) return -1000;
    const uint32_t gone = bit(m.slotA) | bit(m.slotB);
    const uint32_t before = exposed(s.pyramid);
    const uint32_t after = exposed(s.pyramid & ~gone);
    const int freed = std::popcount(after & ~before);
    const int pyramidCards = std::popcount(gone);
    // Clearing pyramid cards wins games; cards that free others open the most play.
    int score = pyramidCards * 64 + freed * 16 - (m.handA >= 0 ? 1 : 0);
    if (collapse_ && !unlimited()) {
        // Turns folded into the removal: the nearest first, as a player would play, for every
        // card turned past is buried in the waste.
        const int ahead = (m.recycles - s.recycles) * kPlaces + std::popcount(s.hand & lowMask(m.boundary)) -
                          std::popcount(s.hand & lowMask(s.boundary));
        score -= ahead * 200;
    }
    return static_cast<int16_t>(score);
}

void SolverLayout::generate(const State& s, std::vector<InnerMove>& out) const {
    const size_t begin = out.size();
    // The one move of a state whose King leaves at once: from the pyramid (slot) or the hand.
    const auto kingAlone = [&](int slot, int hand) {
        InnerMove m;
        m.slotA = static_cast<int8_t>(slot);
        m.handA = static_cast<int8_t>(hand);
        m.boundary = s.boundary;
        m.recycles = s.recycles;
        out.push_back(m);
    };
    // A King leaves alone and takes nothing from anyone, so playing it at once is never worse.
    const uint32_t free = exposed(s.pyramid);
    for (uint32_t a = free; a != 0; a &= a - 1) {
        const int slot = std::countr_zero(a);
        if (rankOfSlot(slot) == Card::kKing) {
            kingAlone(slot, -1);
            return;
        }
    }
    if (collapse_ && !unlimited()) {
        // A King on top of the waste leaves at once too, and with one card per turn one on top
        // of the stock: without it the cards keep their order and the card beneath comes free.
        // (Three at a time, a King gone from the stock, or from a waste that goes round again,
        // changes which cards turn up together.)
        const uint32_t waste = s.hand & lowMask(s.boundary);
        const uint32_t stock = s.hand & ~waste;
        const bool wasteStays = drawCount_ == 1 || s.recycles >= recycleLimit_;
        const int wasteTop = waste != 0 && wasteStays ? highestBit(waste) : -1;
        const int stockTop = stock != 0 && drawCount_ == 1 ? std::countr_zero(stock) : -1;
        for (const int hand : {wasteTop, stockTop}) {
            if (hand < 0 || rankOfHand(hand) != Card::kKing) continue;
            kingAlone(-1, hand);
            return;
        }
    }
    addRemovals(s, out);
    if (collapse_) {
        // Under a limit every turn is folded into the removals (see offerHand).
        if (unlimited() && !onCycle(s)) out.push_back(InnerMove{InnerMove::Draw});
    } else if (!stockEmpty(s)) {
        out.push_back(InnerMove{InnerMove::Draw});
    } else if (s.hand != 0 && (unlimited() || s.recycles < recycleLimit_)) {
        out.push_back(InnerMove{InnerMove::Recycle});
    }
    for (size_t i = begin; i < out.size(); ++i) out[i].score = scoreOf(s, out[i]);
    // Insertion sort, stable: a state has a few dozen moves at most, and std::stable_sort
    // would take a buffer from the heap for them at every state.
    for (size_t i = begin + 1; i < out.size(); ++i) {
        const InnerMove m = out[i];
        size_t j = i;
        for (; j > begin && out[j - 1].score < m.score; --j) out[j] = out[j - 1];
        out[j] = m;
    }
}

unsigned SolverLayout::classesOf(const InnerMove& m) const {
    unsigned classes = 0;
    auto add = [&](int rank) {
        if (rank > 0 && rank < Card::kKing) classes |= 1u << std::min(rank, Card::kPairSum - rank);
    };
    if (m.slotA >= 0) add(rankOfSlot(m.slotA));
    if (m.slotB >= 0) add(rankOfSlot(m.slotB));
    if (m.handA >= 0) add(rankOfHand(m.handA));
    if (m.handB >= 0) add(rankOfHand(m.handB));
    return classes;
}

bool SolverLayout::sideSuffices(uint64_t alive, uint64_t pyramidCards) const {
    // Hall's condition: every group of these cards must see at least as many partners.
    std::array<int, 4> ids{};
    int count = 0;
    for (uint64_t x = pyramidCards; x != 0 && count < 4; x &= x - 1)
        ids[static_cast<size_t>(count++)] = std::countr_zero(x);
    std::array<uint64_t, 16> reach{};
    for (unsigned group = 1; group < (1u << count); ++group) {
        const int first = std::countr_zero(group);
        reach[group] = reach[group & (group - 1)] |
                       (partners_[static_cast<size_t>(ids[static_cast<size_t>(first)])] & alive);
        if (std::popcount(reach[group]) < std::popcount(group)) return false;
    }
    return true;
}

uint32_t SolverLayout::buried(const State& s) const {
    if (!lastPass_ && (unlimited() || s.recycles < recycleLimit_)) return 0;
    // With no recycle left a waste card comes back only when the cards on it have gone, and the
    // cards on it can pair only with the pyramid and the cards still to come.
    const uint32_t waste = s.hand & lowMask(s.boundary);
    const uint64_t others = s.pyramid | (uint64_t{s.hand & ~waste} << kHandIdBase);
    for (uint32_t w = waste; w != 0;) {
        const int top = highestBit(w);
        if (rankOfHand(top) != Card::kKing &&
            (partners_[static_cast<size_t>(kHandIdBase + top)] & others) == 0)
            return waste & lowMask(top);
        w &= ~bit(top);
    }
    return 0;
}

bool SolverLayout::partnersSuffice(const State& s, unsigned classMask) const {
    uint64_t alive = s.alive();
    if (const uint32_t lost = buried(s); lost != 0) {
        // Cards buried for good partner no one, whichever ranks the last move took.
        alive &= ~(uint64_t{lost} << kHandIdBase);
        classMask = allClasses();
    }
    for (int r = 1; r <= 6; ++r) {
        if ((classMask & (1u << r)) == 0) continue;
        if (!sideSuffices(alive, rankIds_[static_cast<size_t>(r)] & s.pyramid)) return false;
        if (!sideSuffices(alive, rankIds_[static_cast<size_t>(Card::kPairSum - r)] & s.pyramid)) return false;
    }
    return true;
}

uint32_t SolverLayout::firstOfEachRank(uint32_t hand, uint32_t among) const {
    // Start from all the cards among, then for every card gone drop the last one left of its
    // rank: what stays is the first ones of each rank, as many as remain (no counting needed).
    uint32_t all = 0;
    for (int r = 1; r < Card::kKing; ++r) all |= handOfRank_[static_cast<size_t>(r)];
    all &= among;
    uint32_t first = all;
    for (uint32_t gone = all & ~hand; gone != 0; gone &= gone - 1) {
        const uint32_t ofRank = handOfRank_[static_cast<size_t>(rankOfHand(std::countr_zero(gone)))];
        first &= ~bit(highestBit(first & ofRank));
    }
    return first;
}

uint32_t SolverLayout::canonicalHand(uint32_t hand) const { return firstOfEachRank(hand, ~0u); }

State SolverLayout::lastPassState(const State& s) const {
    State loose;
    loose.pyramid = s.pyramid;
    const uint32_t waste = s.hand & lowMask(s.boundary) & ~handOfRank_[Card::kKing];
    loose.hand = firstOfEachRank(s.hand, ~lowMask(s.boundary)) | waste;
    loose.boundary = static_cast<uint8_t>(waste != 0 ? highestBit(waste) + 1 : 0);
    return loose;
}

int SolverLayout::removalsNeeded(uint32_t pyramid) const {
    auto count = [&](int rank) { return std::popcount(rankIds_[static_cast<size_t>(rank)] & pyramid); };
    int needed = count(Card::kKing);
    for (int r = 1; r <= 6; ++r) needed += std::max(count(r), count(Card::kPairSum - r));
    return needed;
}

}  // namespace solver_internal
