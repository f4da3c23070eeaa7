/*
 * Cuts a row's text out of a deal string, splits it at spaces and reads each token as a card. A
 * missing row yields empty text and so no cards.
 */
#include "game/DealStrings.h"

namespace {

// Beyond any real rank or suit; keeps a long run of digits from overflowing.
constexpr int kDigitCap = 100000;

// Once reached, the cap holds: 100000 followed by 9 gives 1000009, which is cut back to 100000.
int appendDigit(int value, char digit) {
    const int next = value * 10 + (digit - '0');
    return next > kDigitCap ? kDigitCap : next;
}

}  // namespace

std::string DealStrings::getQueInfo(const std::string& deal, int n) {
    if (deal.empty() || n < 0) return "";
    size_t start = 0;
    for (int bar = 0; bar < n; ++bar) {
        const size_t found = deal.find('|', start);
        if (found == std::string::npos) return "";
        start = found + 1;
    }
    // A row needs its closing bar; text cut off before it counts as no row.
    const size_t end = deal.find('|', start);
    if (end == std::string::npos) return "";
    return deal.substr(start, end - start);
}

std::vector<Card> DealStrings::parseQueInfo(const std::string& row) {
    std::vector<Card> cards;
    int areaId = 0;
    size_t start = 0;
    while (start <= row.size()) {
        size_t end = row.find(' ', start);
        if (end == std::string::npos) end = row.size();
        const std::string piece = row.substr(start, end - start);
        if (piece.size() > 2) {
            // The number is used up even when the card is dropped, so later cards keep their
            // token's place.
            const Card card = parseToCard(piece, areaId++);
            if (!card.isInvalidCard()) cards.push_back(card);
        }
        start = end + 1;
    }
    return cards;
}

Card DealStrings::parseToCard(const std::string& piece, int areaId) {
    if (piece.size() <= 2) return Card();
    int color = 0;
    int number = 0;
    bool afterHyphen = false;
    for (const char ch : piece) {
        if (ch == '-' && !afterHyphen) {
            afterHyphen = true;
        } else if (ch >= '0' && ch <= '9') {
            // "2-13" gives color 2 and number 13; without a hyphen number stays 0.
            int& target = afterHyphen ? number : color;
            target = appendDigit(target, ch);
        }
    }
    return Card(number, static_cast<CardColor>(color), false, areaId);
}

std::vector<Card> DealStrings::getCardsOfPlaceQue(const std::string& deal, int n) {
    return parseQueInfo(getQueInfo(deal, n));
}
