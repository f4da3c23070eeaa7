/*
 * Builds the lists of resource paths that the tests check, and resolves such a path inside the
 * built resource folder. build() starts from the fixed table of pictures, lets addCardFaces append
 * the card names, then adds the numbered card backs and backdrops and fills in the fonts, sounds
 * and particles. The lists are made without looking at the disk, so they are the same whether or
 * not the files exist; only resourcesGenerated() touches the file system.
 */
#include "ResourceManifest.h"

#include <cstdio>
#include <filesystem>

namespace {

// Pictures named by their full path in the game's code.
const char* const kFixedPictures[] = {
    // cards and piles
    "Pic/Card-BG-Default.png",
    "Pic/Card-Site.png",
    "Pic/Card-Site-Empty.png",
    "Pic/UI_Card_Yellow_Light.png",
    "Pic/Card-A-Spades.png",
    "Pic/Card-A-Hearts.png",
    "Pic/Card-A-Clubs.png",
    "Pic/Card-A-Diamonds.png",
    "Pic/Card-Style-01.png",
    "Pic/Card-Style-02.png",
    "Pic/UI-Icon-Replay-x48.png",
    "Pic/img_arrow.png",
    // table, hints, row clear
    "Pic/Box_TipLight.png",
    "Pic/img_row_clear.png",
    // start screen
    "Pic/CompanyLogo.jpg",
    "Pic/UI-Login-VelkorLight.png",
    "Pic/UI-Login-LogoText.png",
    // bottom menu and play board
    "Pic/UI_Box_Menue.png",
    "Pic/UI_Box_Menue_2.png",
    "Pic/Img-Light-Ad.png",
    // daily challenge and calendar
    "Pic/UI-Icon-Crown-lv2-x128.png",
    "Pic/UI-Icon-Crown-lv3-x128.png",
    "Pic/UI-Icon-GetTodayCrown-UnGet.png",
    "Pic/UI-Daliy-bg.png",
    "Pic/UI-Daliy-bg2.png",
    "Pic/UI-Daliy-Done-bg.png",
    "Pic/Img-DaliyGuide01.png",
    "Pic/Img-DaliyGuide02.png",
    "Pic/Img-DaliyGuide03.png",
    "Pic/Img-DaliyGuide04.png",
    "Pic/UI-Bt-Page.png",
    "Pic/UI-Bt-Page-click.png",
    "Pic/UI-Left-Bt-Page.png",
    "Pic/UI-Left-Bt-Page-click.png",
    // boards
    "Pic/UI_play2.png",
    "Pic/UI-Box-TipBox-Bg.png",
    "Pic/UI-TitleBar-Black.png",
    "Pic/UI_Button_close.png",
    "Pic/UI_Button_close_press.png",
    "Pic/UI-Color-grey.png",
    "Pic/UI-Color-grey2.png",
    "Pic/UI-Icon-BlackStar-x48.png",
    "Pic/img_logo.png",
    // buttons in the spellings the boards use
    "Pic/UI_Button_Blue.png",
    "Pic/UI_Button_Blue_press.png",
    "Pic/UI_Button_Blue_Press.png",
    "Pic/UI_Button_Green.png",
    "Pic/UI_Button_Green_Press.png",
    "Pic/UI_Button_Grey.png",
    "Pic/UI_Button_Grey_Press.png",
    "Pic/UI_Button_Red.png",
    "Pic/UI_Button_Red_Press.png",
    "Pic/UI-Button-Blue.png",
    "Pic/UI-Button-Blue-Press.png",
    "Pic/UI-Button-Green.png",
    "Pic/UI-Button-Green-Press.png",
    "Pic/UI-Button-Grey.png",
    "Pic/UI-Button-Grey-Press.png",
    "Pic/UI-Button-Orange.png",
    "Pic/UI-Button-Orange-Press.png",
    // particle textures
    "effect/particle-star.png",
    "effect/particle-glow.png",
};

// These words go straight into file names, so spelling and capitals must match the files.
const char* const kSuits[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
const char* const kCourts[] = {"Jack", "Queen", "King"};

// The pattern must hold exactly one int conversion, since one int is all that is passed. A result
// longer than 127 characters is cut, not written past the buffer.
std::string format(const char* pattern, int value) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

// The card sprite's names: "Pic/Card-Red-Num-07.png", "Pic/Card-Color-Clubs-s2.png", ...
void addCardFaces(std::vector<std::string>& pictures) {
    // Each style gives 26 number, 4 suit and 12 court pictures, so the two styles add 84 names.
    for (int style = 1; style <= 2; ++style) {
        // Style 1 has no suffix at all, style 2 has "-s2".
        const std::string suffix = style == 1 ? "" : format("-s%d", style);
        // Ranks 11 to 13 get number pictures as well as the court pictures below.
        for (int rank = 1; rank <= 13; ++rank) {
            for (const char* colour : {"Black", "Red"}) {
                pictures.push_back(std::string("Pic/Card-") + colour + "-Num-" + format("%02d", rank) +
                                   suffix + ".png");
            }
        }
        for (const char* suit : kSuits) {
            pictures.push_back(std::string("Pic/Card-Color-") + suit + suffix + ".png");
            for (const char* court : kCourts) {
                // Court and suit are joined without a separator, as in
                // "Pic/Card-Texture-QueenHearts-s2.png".
                pictures.push_back(std::string("Pic/Card-Texture-") + court + suit + suffix + ".png");
            }
        }
    }
}

}  // namespace

ResourceManifest ResourceManifest::build() {
    ResourceManifest m;
    m.pictures.assign(std::begin(kFixedPictures), std::end(kFixedPictures));
    addCardFaces(m.pictures);
    for (int id = 1; id <= 10; ++id)
        m.pictures.push_back(format("uiforms/ui/Card/Bg/Card-Back-BG-%02d.png", id));
    // The backdrop test in ResourceManifestTest.cpp repeats the count of nine, so a tenth backdrop
    // means changing both loops.
    for (int id = 1; id <= 9; ++id) m.pictures.push_back(format("uiforms/ui/GameBg/BG%02d.jpg", id));
    // The language test loads the first font by its own literal path, so a new name is needed
    // there too.
    m.fonts = {"fonts/tarnquil_pictographic.fnt", "EurostileBold.fnt"};
    // The extension also picks the check in the sound test: ".wav" must start with "RIFF", any
    // other name with an ID3 tag or an MPEG frame sync.
    m.sounds = {"sound/draw_card1-wav.mp3",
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
                "sound/cardbacksite-wav.mp3"};
    m.particles = {"effect/row-clear.plist", "effect/shine.plist"};
    return m;
}

std::string resourceRoot() { return PYRAMID_RESOURCE_DIR; }

// The name is joined unchecked, so it should be relative and without a leading slash.
std::string resourcePath(const std::string& name) { return resourceRoot() + "/" + name; }

// Only the "Pic" folder is looked for, so a partly filled resource folder counts as generated and
// its gaps show up as test failures instead of skips.
bool resourcesGenerated() { return std::filesystem::is_directory(resourcePath("Pic")); }
