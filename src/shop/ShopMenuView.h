#pragma once
// ShopMenuView: what the shop module asks of the shop menu it drives. The module holds the
// shop's data and its rules; the menu (ui/ShopMenu, a layer above) holds the widgets and
// registers itself here when it is created, so that opening, closing and new catalogues reach
// it. Without a menu the module's data operations work alone.

namespace nalo {

class ShopConfiguration;

class ShopMenuView {
 public:
  virtual ~ShopMenuView() = default;
  // A new catalogue was taken into use: make the tab buttons.
  virtual void OnConfigurationSet(ShopConfiguration& configuration) = 0;
  // The menu is being shown with a configuration in use (after the module cached the items).
  virtual void OnShopOpened() = 0;
  // The menu is being hidden: stop its routines (before the module reverts previews).
  virtual void OnShopClosing() = 0;
  // Leave the shop: hide the menu and go back to the main menu or the preceding scene.
  virtual void CloseShopMenu() = 0;
};

}  // namespace nalo
