// The screens that close a level: the level-completed menu, the level-failed menu and the bonus
// reward menu, each with the variants the level lifecycle chooses.

#include "ui/UIModule.h"

namespace nalo {

void UIModule::SetLevelCompleteMenuType(LevelCompleteMenu type) { m_levelCompleteMenuType = type; }
void UIModule::SetLevelFailedMenuType(LevelFailedMenu type) { m_levelFailedMenuType = type; }
void UIModule::SetBonusLevelRewardMenuType(BonusLevelRewardMenu type) { m_bonusLevelRewardMenuType = type; }

}  // namespace nalo
