#pragma once

#include <string>

// What the host application's calls into the game do. The JNI entry points and the desktop
// program call these on the game thread; each becomes a message on the bus or an immediate
// action.

// "msgSwitchScreen": object 1 for portrait, no object for landscape.
void switchScreen(bool portrait);
// "msgClickAndroidReturnButton": the table closes its top board, else asks for the exit dialog.
void clickReturnButton();
// The host has downloaded a theme the player asked for: the catalogue is refreshed, the theme
// announced ("msgShowNewThemeBoardDaily") and reported as "CandyThemeApply".
void applyNewTheme(const std::string& backdropName, const std::string& cardBackName,
                   const std::string& reportValue);
// "msgExitGame".
void exitGame();
// The player opened the app from a local notification.
void reportNotifyClickInfo(int notificationId);
