#include "game/rules/campaign/campaign.h"

Campaign comd;
STATUS tk_status[kMaxEnemyRecords];
