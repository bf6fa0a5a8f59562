/*
 * Asks the UI module for the shop menu, if there is one.
 */
#include "ui/ShopSceneStart.h"

#include "core/NaloTemplate.h"
#include "ui/UIModule.h"

namespace nalo {

void ShopSceneStart::OnStart() {
  if (UIModule* ui = NaloTemplate::UI()) ui->Show(UIElementType::ShopMenu);
}

}  // namespace nalo
