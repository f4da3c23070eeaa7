/*
 * Packs a seed and a rule set into one value, seed times kCodes plus the rules' code, and splits
 * it again by division and remainder. The typed form adds a check digit, which parse() tests
 * before it splits the value; packed() and unpack() carry the value without it. The number kept in
 * the store goes back through parse() and counts only while it still gives the deal that DealCode
 * reports.
 */
#include "game/GameNumber.h"

#include <cctype>

#include "engine/platform/SettingsStore.h"

namespace {

// A number holds the seed and the rules' code together: seed * kCodes + code.
constexpr uint64_t kCodes = GameRules::kCount;

// The Luhn check digit of the digits: it catches any one digit changed and nearly every swap
// of two neighbours.
int checkDigit(const std::string& digits) {
    int sum = 0;
    bool twice = true;  // the digit next to the check digit is doubled
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, twice = !twice) {
        int d = *it - '0';
        // A doubled digit above 9 counts as the sum of its two digits, so 7 gives 14 and then 5.
        if (twice) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        sum += d;
    }
    // The outer remainder turns 10 into 0 when the sum already ends in 0. For "43" the sum is 6 +
    // 4 = 10, so the check digit is 0.
    return (10 - sum % 10) % 10;
}

}  // namespace

std::string GameNumber::text() const {
    // Seed 5 under the classic rules (code 3) gives 5 * 8 + 3 = 43, typed as "430". The largest
    // seed and code give 11 digits, which with the check digit fill kMaxDigits.
    const uint64_t value = uint64_t{seed} * kCodes + static_cast<uint64_t>(rules.code());
    const std::string digits = std::to_string(value);
    return digits + static_cast<char>('0' + checkDigit(digits));
}

int64_t GameNumber::packed() const {
    return static_cast<int64_t>(uint64_t{seed} * kCodes + static_cast<uint64_t>(rules.code()));
}

std::optional<GameNumber> GameNumber::unpack(int64_t value) {
    // The sign is tested first, since the cast would turn a negative value into a huge one. The
    // remainder below is under kCount, so fromCode() always has a value to dereference.
    if (value < 0 || static_cast<uint64_t>(value) / kCodes > kMaxSeed) return std::nullopt;
    return GameNumber{static_cast<uint32_t>(static_cast<uint64_t>(value) / kCodes),
                      *GameRules::fromCode(static_cast<int>(static_cast<uint64_t>(value) % kCodes))};
}

DealDeck GameNumber::deal() const { return DealDeck::shuffled(seed, rules.drawThree()); }

GameNumber::ParseResult GameNumber::parse(std::string_view typed) {
    ParseResult result;
    std::string digits;
    for (const char c : typed) {
        if (c == ' ' || c == '-') continue;
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            result.error = "a game number has only digits";
            return result;
        }
        digits += c;
    }
    // One digit of value and the check digit are the least that can be read. The upper bound
    // leaves at most 11 digits for std::stoull, which therefore cannot overflow and throw.
    if (digits.size() < 2 || digits.size() > static_cast<size_t>(kMaxDigits)) {
        result.error = "a game number has 2 to 12 digits";
        return result;
    }
    const std::string body = digits.substr(0, digits.size() - 1);
    if (checkDigit(body) != digits.back() - '0') {
        result.error = "this is not a game number: a digit is wrong";
        return result;
    }
    const uint64_t value = std::stoull(body);
    // Eleven digits can still hold a seed above kMaxSeed, which must be refused before the
    // narrowing cast.
    if (value / kCodes > kMaxSeed) {
        result.error = "this game number is too large";
        return result;
    }
    result.number = GameNumber{static_cast<uint32_t>(value / kCodes),
                               *GameRules::fromCode(static_cast<int>(value % kCodes))};
    return result;
}

void GameNumber::keepAsLastDeal() const { engine::SettingsStore::share()->setText(kLastGameNumber, text()); }

std::optional<GameNumber> GameNumber::ofLastDeal() {
    const std::optional<std::string> kept = engine::SettingsStore::share()->getText(kLastGameNumber);
    if (!kept || kept->empty()) return std::nullopt;
    const std::optional<GameNumber> number = parse(*kept).number;
    if (!number) return std::nullopt;
    const std::string code = DealCode::ofLastDeal(number->rules.drawThree());
    // Both codes are made under the number's own draw mode, so they differ only if the deal does.
    if (code.empty() || code != DealCode::encode(number->deal())) return std::nullopt;
    return number;
}

std::string GameNumber::shareTextOfLastDeal(bool drawThree) {
    if (const std::optional<GameNumber> number = ofLastDeal()) return number->text();
    const std::string code = DealCode::ofLastDeal(drawThree);
    return code.empty() ? code : DealCode::grouped(code);
}
