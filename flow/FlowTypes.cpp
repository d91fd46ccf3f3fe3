/*
 * Binds the C++ classes of the game flow to text names by one run of template calls, with no
 * branches and no state of its own. Two registries receive them: PopupTypes takes the dialogs,
 * while ComponentRegistry takes scenes, buttons, list cells, managers and the remaining parts. The
 * class travels as the template argument and its name as a plain string, so a lookup by name
 * depends on this function having run first. In the calls below the string is spelled exactly like
 * the class.
 */
#include "flow/FlowTypes.h"

#include "engine/Templates.h"
#include "flow/localization/BaseLocalization.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/Popup.h"
#include "flow/popups/PopupMessage.h"
#include "flow/popups/PopupQuitMenu.h"
#include "flow/popups/PopupTypes.h"
#include "flow/popups/boosters/BoosterStart.h"
#include "flow/popups/boosters/PopupSelectBoosters.h"
#include "flow/popups/endgame/PopupGameLose.h"
#include "flow/popups/endgame/PopupGameWin.h"
#include "flow/popups/endgame/PopupLastLevel.h"
#include "flow/popups/endgame/PopupRate.h"
#include "flow/popups/endgame/StarImageActivator.h"
#include "flow/popups/game/PopupOutOfMove.h"
#include "flow/popups/game/PopupQuitGame.h"
#include "flow/popups/help/CellHelp.h"
#include "flow/popups/help/CellHelpElement.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/popups/settings/PopupSetting.h"
#include "flow/popups/settings/PopupSettingLanguage.h"
#include "flow/popups/settings/PopupUpdateNewVersion.h"
#include "flow/scenes/AndroidBackButton.h"
#include "flow/scenes/SplashScreen.h"
#include "flow/scenes/StartScene.h"
#include "flow/scenes/game/BearGameplay.h"
#include "flow/scenes/game/CPanel.h"
#include "flow/scenes/game/GameScene.h"
#include "flow/scenes/game/May.h"
#include "flow/scenes/game/PopupPause.h"
#include "flow/scenes/game/StartLevelButton.h"
#include "flow/scenes/game/StoryPicView.h"
#include "flow/scenes/game/TrainStartGame.h"
#include "flow/scenes/menu/ButtonCustom.h"
#include "flow/scenes/menu/ButtonPlay.h"
#include "flow/scenes/menu/ButtonSetting.h"
#include "flow/scenes/menu/GroundMenu.h"
#include "flow/scenes/menu/KhiCauMenu.h"
#include "flow/scenes/menu/LockFeature.h"
#include "flow/scenes/menu/MenuScene.h"
#include "flow/scenes/menu/ResetMenu_TopUI.h"

// A new class needs two edits here: its header above, so that the template argument is a declared
// type, and one call below. The compiler does not compare the string with the class, so a misspelt
// name still builds and registers the class under the wrong text. No class or name occurs twice in
// the list; keep it so when adding to it.
void RegisterFlowTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GameManager>("GameManager");
  ComponentRegistry::Register<BaseLocalization>("BaseLocalization");
  // Popup goes to ComponentRegistry, unlike the PopupMessage call that follows. The prefix of a
  // name therefore does not tell which registry holds it.
  ComponentRegistry::Register<Popup>("Popup");
  PopupTypes::Register<PopupMessage>("PopupMessage");
  PopupTypes::Register<PopupQuitMenu>("PopupQuitMenu");
  PopupTypes::Register<PopupHelp>("PopupHelp");
  ComponentRegistry::Register<CellHelp>("CellHelp");
  ComponentRegistry::Register<CellHelpElement>("CellHelpElement");
  ComponentRegistry::Register<AndroidBackButton>("AndroidBackButton");
  // No include above bears this class's name; its declaration arrives through another of the
  // headers, so removing a scene include that looks unneeded can break this line.
  ComponentRegistry::Register<BaseScene>("BaseScene");
  ComponentRegistry::Register<StartScene>("StartScene");
  ComponentRegistry::Register<GameScene>("GameScene");
  // Another class with the popup prefix that is registered as a component and not through
  // PopupTypes.
  ComponentRegistry::Register<PopupPause>("PopupPause");
  ComponentRegistry::Register<TrainStartGame>("TrainStartGame");
  ComponentRegistry::Register<BearGameplay>("BearGameplay");
  ComponentRegistry::Register<May>("May");
  ComponentRegistry::Register<StoryPicView>("StoryPicView");
  ComponentRegistry::Register<CPanel>("CPanel");
  ComponentRegistry::Register<StartLevelButton>("StartLevelButton");
  PopupTypes::Register<PopupQuitGame>("PopupQuitGame");
  PopupTypes::Register<PopupOutOfMove>("PopupOutOfMove");
  PopupTypes::Register<PopupSelectBoosters>("PopupSelectBoosters");
  ComponentRegistry::Register<BoosterStart>("BoosterStart");
  PopupTypes::Register<PopupGameWin>("PopupGameWin");
  PopupTypes::Register<PopupGameLose>("PopupGameLose");
  PopupTypes::Register<PopupLastLevel>("PopupLastLevel");
  PopupTypes::Register<PopupRate>("PopupRate");
  ComponentRegistry::Register<StarImageActivator>("StarImageActivator");
  ComponentRegistry::Register<SplashScreen>("SplashScreen");
  ComponentRegistry::Register<MenuScene>("MenuScene");
  ComponentRegistry::Register<GroundMenu>("GroundMenu");
  ComponentRegistry::Register<KhiCauMenu>("KhiCauMenu");
  ComponentRegistry::Register<ButtonPlay>("ButtonPlay");
  ComponentRegistry::Register<ButtonCustom>("ButtonCustom");
  ComponentRegistry::Register<ButtonSetting>("ButtonSetting");
  ComponentRegistry::Register<LockFeature>("LockFeature");
  ComponentRegistry::Register<ResetMenu_TopUI>("ResetMenu_TopUI");
  PopupTypes::Register<PopupSetting>("PopupSetting");
  PopupTypes::Register<PopupSettingLanguage>("PopupSettingLanguage");
  // This class and the next have no include of their own name either and rely on a header included
  // for another class.
  ComponentRegistry::Register<CellLanguage>("CellLanguage");
  ComponentRegistry::Register<ChildOfCellLanguage>("ChildOfCellLanguage");
  PopupTypes::Register<PopupUpdateNewVersion>("PopupUpdateNewVersion");
}
