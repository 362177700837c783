// Connects the shell to the campaign, the camera, the ground, the game's tables and the binding of
// the boot data.
#include "shell/host.h"

#include <iterator>

#include "app/boot_binding.h"
#include "engine/math/matrix.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/table_binding.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/units/sound.h"
#include "records/ids/sounds.h"
#include "shell/data/databases.h"

namespace host {
namespace {

// Ties a table's pointer to the function that runs once the pointer is set. Both are needed to put
// new rows into use.
struct GameTable {
  const void** image;
  void (*bind)();
};

/// By eDATABASE_TYPE.
constexpr GameTable kGameTables[] = {
    {&jobdat_, JOBset},         {&mitemdat_, MITEMset},     {&jobhelpdat_, JOBHELPset},
    {&magicdat_, MAGICset},     {&dungeondat_, DUNGEONset}, {&omendat_, OMENset},
    {&omen2dat_, OMEN2set},     {&piratedat_, PIRATEset},   {&HJdat_, HJset},
    {&WISHdat_, WISHset},       {&WISH2dat_, WISH2set},     {&JUDGMENTdat_, JUDGMENTset},
    {&SENATORdat_, SENATORset}, {&THIEFdat_, THIEFset},     {&ZUKANdat_, ZUKANset},
    {&MUSICdat_, MUSICset},     {&NAMEdat_, NAMEset},
};
// Catches a row added or left out, but not two rows swapped: the order must follow the type
// numbers by hand.
static_assert(std::size(kGameTables) == kNameTable + 1);

}  // namespace

bool isCampaignFlag(int number) { return f_get(number); }

void setCampaignFlag(int number, bool on) { on ? f_on(number) : f_off(number); }

int campaignVoiceMode() { return comd.voiceMode; }

// The cast keeps the low eight bits, so only 0 to 255 survive; 256 would become 0.
void setCampaignVoiceMode(int mode) { comd.voiceMode = static_cast<std::uint8_t>(mode); }

// A view of the campaign's own array, so writing through it changes the campaign.
std::span<std::int32_t> campaignUserButtons() { return comd.userButtons; }

// Only the value 1 counts as held; any other non-zero value does not.
bool scriptHoldsKeys() { return KEYstop == 1; }

ScriptButtons scriptButtons() {
  return {script.padHeld, script.padTrigger, script.padRepeat, script.padInjected};
}

void playCursorSound() { SEplay(se::kCursor); }

const CMtx44& worldToScreen() { return gaWorldScreenMtx44; }

VEC3 cameraEye() { return {BWadm.eye.x, BWadm.eye.y, BWadm.eye.z}; }

float cameraDistance() { return BWadm.dist; }

float groundHeight(float x, float z) { return get_hy(x, z, kAnyLayer); }

const char* itemName(int itemId) {
  // An id without a row gives null, which callers must expect.
  const stcItemDat* row = MITEMgetAD(itemId);
  return row ? row->name : nullptr;
}

// `type` indexes the table unchecked, so it must lie between 0 and kNameTable.
void bindGameTable(int type, const void* rows) {
  *kGameTables[type].image = rows;
  // The function takes no argument, so the rows must already be stored in the pointer above.
  kGameTables[type].bind();
}

bool bindVolatileBootData() { return MainLoop_SetInitDataVM(); }

// The leading :: picks the global function; without it this one would call itself without end.
bool isAnimationBank(const char* member) { return ::isAnimationBank(member); }

}  // namespace host
