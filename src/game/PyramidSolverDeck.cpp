/*
 * Turns deck text into cards and cards into deal strings. read() cuts the text into tokens that
 * remember their line, lets a "|" anywhere decide which layout it has, fills the pyramid and then
 * the stock, and ends by checking that the deck is complete; its cards count only when ok is true.
 * parseDealString() is the strict reader and accepts only text that dealString() would write back
 * unchanged.
 */
#include "game/PyramidSolverDeck.h"

#include <array>
#include <cctype>
#include <cstring>

namespace SolverDeck {

namespace {

constexpr int kRows = 7;
constexpr int kPyramidSize = 28;
constexpr int kDeckSize = 52;

struct Token {
    std::string text;
    int line;
};

// A "|" is a token even without spaces around it: "0-5|" gives "0-5" and "|".
std::vector<Token> tokenize(const std::string& text, int firstLine) {
    std::vector<Token> tokens;
    int line = firstLine;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) tokens.push_back({word, line});
        word.clear();
    };
    for (char c : text) {
        if (c == '\n' || std::isspace(static_cast<unsigned char>(c))) {
            // Flushed before the line count moves, so a word at the end of a line keeps that
            // line's number.
            flush();
            if (c == '\n') ++line;
        } else if (c == '|') {
            flush();
            tokens.push_back({"|", line});
        } else {
            word += c;
        }
    }
    flush();
    return tokens;
}

bool readNumber(const std::string& text, size_t from, size_t to, int& value) {
    // One or two digits only, so value stays within 99 and cannot overflow; testing from first
    // keeps the unsigned subtraction from wrapping.
    if (from >= to || to - from > 2) return false;
    value = 0;
    for (size_t i = from; i < to; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "Td" or "3-10"; false when the text is neither.
bool parseCard(const std::string& text, Card& card) {
    static constexpr char kRanks[] = "A23456789TJQK";
    static constexpr char kSuits[] = "shcd";  // in CardColor order
    // The other form has at least three characters, so the length tells them apart. The number is
    // the place in kRanks plus one: T is at 9 and gives 10.
    if (text.size() == 2) {
        const char* rank = std::strchr(kRanks, std::toupper(static_cast<unsigned char>(text[0])));
        const char* suit = std::strchr(kSuits, std::tolower(static_cast<unsigned char>(text[1])));
        // strchr finds the closing zero too, so a zero character in the text has to be refused
        // here.
        if (rank == nullptr || suit == nullptr || *rank == '\0' || *suit == '\0') return false;
        card = Card(static_cast<int>(rank - kRanks) + 1, static_cast<CardColor>(suit - kSuits), true, 0);
        return true;
    }
    const size_t dash = text.find('-');
    int color = 0, number = 0;
    if (dash == std::string::npos || !readNumber(text, 0, dash, color) ||
        !readNumber(text, dash + 1, text.size(), number)) {
        return false;
    }
    if (color > Diamonds || number < 1 || number > Card::kKing) return false;
    card = Card(number, static_cast<CardColor>(color), true, 0);
    return true;
}

std::string at(int line) { return "line " + std::to_string(line) + ": "; }

// Numbers the deck 0 to 51: the 7 of clubs is 6 * 4 + 2 = 26, and checkComplete turns that back
// with 26 / 4 + 1 = 7 and 26 % 4 = 2.
int cardIndex(const Card& card) { return (card.number - 1) * 4 + static_cast<int>(card.color); }

// Every card once: names the line of a second copy, or the cards that are missing.
bool checkComplete(ReadResult& result, const std::vector<int>& lines, int lastLine) {
    std::array<bool, kDeckSize> seen{};
    // Pyramid before stock is the order the cards were read in, which lines[i] relies on.
    std::vector<Card> all = result.pyramid;
    all.insert(all.end(), result.stock.begin(), result.stock.end());
    for (size_t i = 0; i < all.size(); ++i) {
        bool& mark = seen[static_cast<size_t>(cardIndex(all[i]))];
        if (mark) {
            result.error = at(lines[i]) + cardText(all[i]) + " appears twice";
            return false;
        }
        mark = true;
    }
    if (result.pyramid.size() == static_cast<size_t>(kPyramidSize) &&
        all.size() == static_cast<size_t>(kDeckSize)) {
        return true;
    }
    // A 53rd card would have repeated one above, so here the deck is short.
    result.error = at(lastLine) + std::to_string(all.size()) + " cards where a deck has 52";
    std::string missing;
    for (int i = 0; i < kDeckSize; ++i) {
        if (seen[static_cast<size_t>(i)]) continue;
        missing += ' ';
        missing += cardText(Card(i / 4 + 1, static_cast<CardColor>(i % 4), true, 0));
    }
    if (!missing.empty()) result.error += " (missing" + missing + ")";
    return false;
}

}  // namespace

ReadResult read(const std::string& text, int firstLine) {
    ReadResult result;
    const std::vector<Token> tokens = tokenize(text, firstLine);
    bool dealForm = false;
    // Has to be known before the first card is placed, since it decides where the pyramid ends.
    for (const auto& token : tokens) dealForm = dealForm || token.text == "|";

    std::vector<int> lines;
    int row = 0, inRow = 0;
    for (const auto& token : tokens) {
        if (token.text == "|") {
            // row counts the rows closed so far, so the third "|" comes at row 2 and needs 3
            // cards.
            if (row < kRows && inRow != row + 1) {
                result.error = at(token.line) + "row " + std::to_string(row + 1) + " of the deal has " +
                               std::to_string(inRow) + " cards, it needs " + std::to_string(row + 1);
                return result;
            }
            if (row >= kRows) {
                result.error = at(token.line) + "a deal has seven rows";
                return result;
            }
            ++row;
            inRow = 0;
            continue;
        }
        Card card;
        if (!parseCard(token.text, card)) {
            result.error = at(token.line) + "'" + token.text + "' is not a card";
            return result;
        }
        const bool inPyramid =
            dealForm ? row < kRows : result.pyramid.size() < static_cast<size_t>(kPyramidSize);
        if (inPyramid) {
            card.area_id = dealForm ? inRow : 0;
            ++inRow;
            result.pyramid.push_back(card);
        } else {
            card.area_id = -1;
            result.stock.push_back(card);
        }
        lines.push_back(token.line);
    }
    if (!dealForm) {
        // Without bars the places follow from the count: cards 1 and 2 are places 0 and 1 of row
        // 1, card 5 is place 2 of row 2. A short text stops the loop early and is reported by
        // checkComplete.
        for (int r = 0, next = 0; r < kRows; ++r) {
            for (int i = 0; i <= r && next < static_cast<int>(result.pyramid.size()); ++i, ++next) {
                result.pyramid[static_cast<size_t>(next)].area_id = i;
            }
        }
    }
    const int lastLine = tokens.empty() ? firstLine : tokens.back().line;
    if (dealForm && row < kRows) {
        result.error = at(lastLine) + "the deal has " + std::to_string(row) + " rows, it needs 7";
        return result;
    }
    result.ok = checkComplete(result, lines, lastLine);
    if (!result.ok) {
        result.pyramid.clear();
        result.stock.clear();
    }
    return result;
}

std::string dealString(const std::vector<Card>& pyramid) {
    std::string deal;
    size_t next = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int i = 0; i <= r && next < pyramid.size(); ++i, ++next) {
            deal += std::to_string(static_cast<int>(pyramid[next].color)) + "-" +
                    std::to_string(pyramid[next].number) + " ";
        }
        deal += "|";
    }
    return deal;
}

// Checks the form, not whether a card comes twice. On failure pyramid keeps the cards read up to
// there. The messages count rows and cards from 0, while read() counts rows from 1.
bool parseDealString(const std::string& deal, std::vector<Card>& pyramid, std::string& error) {
    pyramid.clear();
    size_t pos = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int i = 0; i <= r; ++i) {
            const size_t space = deal.find(' ', pos);
            Card card;
            // Fewer than three characters is the "Td" form, which parseCard takes but a deal
            // string does not allow.
            if (space == std::string::npos || !parseCard(deal.substr(pos, space - pos), card) ||
                deal.substr(pos, space - pos).size() < 3) {
                error = "row " + std::to_string(r) + ", card " + std::to_string(i) + " is not \"suit-rank \"";
                return false;
            }
            card.area_id = i;
            pyramid.push_back(card);
            pos = space + 1;
        }
        if (pos >= deal.size() || deal[pos] != '|') {
            error = "row " + std::to_string(r) + " does not end with \"|\" after " + std::to_string(r + 1) +
                    " cards";
            return false;
        }
        ++pos;
    }
    if (pos != deal.size()) {
        error = "text after the seventh \"|\"";
        return false;
    }
    // Writing the cards back catches what parses but is not plain: "0-05 " reads as the 5 of
    // spades and would be written "0-5 ".
    if (dealString(pyramid) != deal) {
        error = "a card is not written in the plain \"suit-rank\" form";
        return false;
    }
    return true;
}

}  // namespace SolverDeck
