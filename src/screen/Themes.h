#pragma once

#include <string>
#include <vector>

// The theme catalogue: backdrops and card backs (built-in ones first, then those the host has
// downloaded), the file each theme id loads, the player's current choices, and the new theme
// the host has announced during this run. Theme ids are 1-based positions in the lists.
class Themes {
public:
    // Created on first use with empty lists, then init().
    static Themes* share();

    // Forgets the announcement, reads the current ids (anything below 1 reads as 1) and
    // builds both lists.
    void init();
    void initGameBgFileNames();
    void initCardBgFileNames();
    void refreshFileNames();

    // Names of a host theme string: each name ends with a comma; text after the last comma
    // is not a name. Empty names keep their place.
    [[nodiscard]] static std::vector<std::string> parseThemeString(const std::string& themes);

    // The file of a theme id: built-in themes are assets, downloaded ones live under the
    // writable directory. An id outside the list draws theme 1; a downloaded name that could
    // leave its folder gives "" (nothing loads).
    [[nodiscard]] std::string getGameBgFileNameByGameBgId(int id) const;
    [[nodiscard]] std::string getCardBgFileNameByCardBgId(int id) const;
    [[nodiscard]] std::vector<std::string> getGameBgFileNames() const { return gameBgFileNames_; }
    [[nodiscard]] std::vector<std::string> getCardBgFileNames() const { return cardBgFileNames_; }

    // The id of the first entry whose name is exactly `name`, or -1.
    [[nodiscard]] int getGameBgIdByGameBgName(const std::string& name) const;
    // Searches the card back list (the name is historical).
    [[nodiscard]] int getCardBgIdByGameBgName(const std::string& name) const;

    // Ids outside the list are ignored; the card front style is stored unchecked.
    void selectGameBg(int id);
    void selectCardBack(int id);
    void selectCardFace(int id);

    [[nodiscard]] virtual int getGameBgID() const { return gameBgId_; }
    [[nodiscard]] virtual int getCardBackID() const { return cardBackId_; }
    [[nodiscard]] virtual int getCardFaceID() const { return cardFaceId_; }
    [[nodiscard]] virtual int getInsideGameBgNum() const { return insideGameBgNum_; }
    [[nodiscard]] virtual int getInsideCardBgNum() const { return insideCardBgNum_; }
    [[nodiscard]] virtual bool getFindNewTheme() const { return findNewTheme_; }
    virtual void setFindNewTheme(bool found) { findNewTheme_ = found; }
    [[nodiscard]] virtual std::string getNewGameBgName() const { return newGameBgName_; }
    virtual void setNewGameBgName(const std::string& name) { newGameBgName_ = name; }
    [[nodiscard]] virtual std::string getNewCardBackName() const { return newCardBackName_; }
    virtual void setNewCardBackName(const std::string& name) { newCardBackName_ = name; }

    virtual ~Themes() = default;

private:
    Themes() = default;

    int gameBgId_ = 1;
    int cardBackId_ = 1;
    int cardFaceId_ = 1;
    int insideGameBgNum_ = 9;
    int insideCardBgNum_ = 10;
    bool findNewTheme_ = false;
    std::string newGameBgName_;
    std::string newCardBackName_;
    std::vector<std::string> gameBgFileNames_;
    std::vector<std::string> cardBgFileNames_;
};
