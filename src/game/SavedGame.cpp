/*
 * Turns a running game into JSON text and back. write joins the card lists, the numbers, the rules
 * and the undo trail by hand; read parses the text into a document, fills a SavedGame from it
 * through the small member readers and leaves the trail to readTrail. Card fields and numbers are
 * read leniently, with defaults for what is absent, while an undo trail is taken whole or dropped.
 * cardsUnder uses the same parser and card reader for a single list.
 */
#include "game/SavedGame.h"

#include <rapidjson/document.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kUndoFields = 11;

// A number member as an int: integral values in range only, anything else 0.
int intOf(const rapidjson::Value& v) {
    if (v.IsInt()) return v.GetInt();
    if (v.IsNumber()) {
        const double d = v.GetDouble();
        // The range test comes before the cast because converting a double outside the range of
        // int is undefined. 3.0 reads as 3, 3.5 as 0.
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() &&
            d == std::floor(d))
            return static_cast<int>(d);
    }
    return 0;
}

int intMember(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? 0 : intOf(it->value);
}

bool boolMember(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return false;
    const rapidjson::Value& v = it->value;
    if (v.IsNumber()) return v.GetDouble() != 0.0;
    if (v.IsBool()) return v.GetBool();
    // Text, lists and objects count as true whatever they hold; only null is false here.
    return !v.IsNull();
}

Card cardOf(const rapidjson::Value& element) {
    // An element that is not an object still yields a card, so the list keeps its length and
    // order.
    if (!element.IsObject()) return Card();
    Card card;
    card.area_id = intMember(element, "area_id");
    card.number = intMember(element, "number");
    card.color = static_cast<CardColor>(intMember(element, "color"));
    card.isOpen = boolMember(element, "isOpen");
    return card;
}

std::vector<Card> cardsOf(const rapidjson::Value& root, const std::string& key) {
    const auto member =
        root.FindMember(rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    if (member == root.MemberEnd() || !member->value.IsArray()) return {};
    std::vector<Card> cards;
    for (const rapidjson::Value& element : member->value.GetArray()) cards.push_back(cardOf(element));
    return cards;
}

bool parse(const std::string& text, rapidjson::Document& doc) {
    if (text.empty() || text.size() > SavedGame::kMaxBytes) return false;
    // The iterative parser keeps a deeply nested file from exhausting the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !doc.HasParseError() && doc.IsObject();
}

std::string placeKey(int row) { return "place_" + std::to_string(row + 1); }

// The old form's trail, or nothing at all when one record is not of its making: a half-read
// trail would undo into positions that never were.
std::optional<std::vector<OldUndoTrail::Record>> oldUndoOf(const rapidjson::Value& trail) {
    std::vector<OldUndoTrail::Record> records;
    for (const rapidjson::Value& r : trail.GetArray()) {
        if (!r.IsArray() || r.Size() != kUndoFields) return std::nullopt;
        int f[kUndoFields];
        for (rapidjson::SizeType i = 0; i < kUndoFields; ++i) {
            // Stricter than intOf: one field that is not stored as an int, even 1.0, refuses the
            // whole trail.
            if (!r[i].IsInt()) return std::nullopt;
            f[i] = r[i].GetInt();
        }
        OldUndoTrail::Record u;
        u.resArea = f[0];
        u.resQueIndex = f[1];
        u.destArea = f[2];
        u.destQueIndex = f[3];
        u.cardNum = f[4];
        // The record stores the area, f[5], before rank, colour and face, but Card takes it last.
        u.card = Card(f[6], static_cast<CardColor>(f[7]), f[8] != 0, f[5]);
        u.score = f[9];
        u.reopen = f[10];
        if (u.cardNum <= 0) return std::nullopt;
        records.push_back(u);
    }
    return records;
}

std::optional<std::vector<UndoSnapshot>> snapshotsOf(const rapidjson::Value& trail) {
    std::vector<UndoSnapshot> snapshots;
    for (const rapidjson::Value& line : trail.GetArray()) {
        if (!line.IsString()) return std::nullopt;
        std::optional<UndoSnapshot> snapshot = UndoSnapshot::fromText(line.GetString());
        if (!snapshot) return std::nullopt;
        snapshots.push_back(std::move(*snapshot));
    }
    return snapshots;
}

void readTrail(const rapidjson::Value& root, SavedGame& game) {
    // "undo_trail" wins when both members are present, even if it is damaged; the older "undo" is
    // not tried then. With neither, undoDamaged stays false and both trails stay empty.
    if (const auto it = root.FindMember("undo_trail"); it != root.MemberEnd()) {
        auto snapshots = it->value.IsArray() ? snapshotsOf(it->value) : std::nullopt;
        game.undoDamaged = !snapshots;
        if (snapshots) game.undo = std::move(*snapshots);
    } else if (const auto old = root.FindMember("undo"); old != root.MemberEnd()) {
        auto records = old->value.IsArray() ? oldUndoOf(old->value) : std::nullopt;
        game.undoDamaged = !records;
        if (records) game.oldUndo = std::move(*records);
    }
}

}  // namespace

std::string SavedGame::write() const {
    // The lone comma parts the last card list from the numbers, so the text of place must not end
    // in one.
    std::string text = "{\n" + hand.cardsText() + place.cardsText() + "    ,\n";
    text += "    \"score\": " + std::to_string(score) + ", \"moves\": " + std::to_string(moves) +
            ", \"time\": " + std::to_string(time) + ",\n";
    text += "    \"rules\": {\"code\": " + std::to_string(rulesCode) +
            ", \"recycles\": " + std::to_string(recyclesUsed) + "},\n";
    text += std::string("    \"win_pending\": ") + (winPending ? "1" : "0") + ",\n";
    text += "    \"undo_trail\": [";
    // The snapshot text goes between the quotes unescaped, so it must hold no quote or backslash.
    // The comma comes before each line but the first.
    for (size_t i = 0; i < undo.size(); ++i) text += std::string(i ? "," : "") + "\n        \"" + undo[i].text() + "\"";
    return text + "]\n}";
}

std::optional<SavedGame> SavedGame::read(const std::string& text) {
    rapidjson::Document doc;
    if (!parse(text, doc)) return std::nullopt;
    const rapidjson::Value& root = doc;
    SavedGame game;
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        game.place.initQueue(r, CardPile(cardsOf(root, placeKey(r))));
    game.hand.init(CardPile(cardsOf(root, "hand_closed")), CardPile(cardsOf(root, "hand_open")));
    // Only presence counts: a record with score 0 has its numbers too.
    game.hasNumbers = root.HasMember("score");
    game.score = intMember(root, "score");
    game.moves = intMember(root, "moves");
    game.time = intMember(root, "time");
    if (const auto rules = root.FindMember("rules"); rules != root.MemberEnd() && rules->value.IsObject()) {
        const auto code = rules->value.FindMember("code");
        // An absent code reads -1, not the 0 that intMember would give, so it stays apart from a
        // stored code 0.
        game.rulesCode = code == rules->value.MemberEnd() ? -1 : intOf(code->value);
        game.recyclesUsed = intMember(rules->value, "recycles");
    }
    game.winPending = boolMember(root, "win_pending");
    readTrail(root, game);
    return game;
}

std::vector<Card> SavedGame::cardsUnder(const std::string& text, const std::string& key) {
    rapidjson::Document doc;
    // Text that does not parse gives the same empty list as an absent key.
    if (!parse(text, doc)) return {};
    const rapidjson::Value& root = doc;
    return cardsOf(root, key);
}
