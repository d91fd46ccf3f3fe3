#include "flow/FlowTypes.h"

#include "engine/Templates.h"
#include "flow/localization/BaseLocalization.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/Popup.h"
#include "flow/popups/PopupMessage.h"
#include "flow/popups/PopupQuitMenu.h"
#include "flow/popups/help/CellHelp.h"
#include "flow/popups/help/CellHelpElement.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/AndroidBackButton.h"
#include "flow/scenes/StartScene.h"

void RegisterFlowTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GameManager>("GameManager");
  ComponentRegistry::Register<BaseLocalization>("BaseLocalization");
  ComponentRegistry::Register<Popup>("Popup");
  ComponentRegistry::Register<PopupMessage>("PopupMessage");
  ComponentRegistry::Register<PopupQuitMenu>("PopupQuitMenu");
  ComponentRegistry::Register<PopupHelp>("PopupHelp");
  ComponentRegistry::Register<CellHelp>("CellHelp");
  ComponentRegistry::Register<CellHelpElement>("CellHelpElement");
  ComponentRegistry::Register<AndroidBackButton>("AndroidBackButton");
  ComponentRegistry::Register<BaseScene>("BaseScene");
  ComponentRegistry::Register<StartScene>("StartScene");
}
