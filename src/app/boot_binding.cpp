/*
 * Walks fixed tables that pair the name of each boot member with the archive it lies in and the
 * function that takes it over. bindAll runs a table from top to bottom, faultOf looks one member
 * up and calls its binder, and the first fault ends the walk. The binders are small functions or
 * template instances, so a row can hold a plain function pointer whatever the destination. They
 * write to global textures, tables, script slots and animation slots, and some then start a set-up
 * step that needs the data in place, so row order and the order inside a binder both matter.
 */
#include "app/boot_binding.h"

#include <algorithm>
#include <cstdint>

#include "game/map/floor/objects.h"
#include "game/map/floor/pieces.h"
#include "game/map/map_loading.h"
#include "game/rules/item/collection.h"
#include "game/rules/spell_list.h"
#include "game/rules/table_binding.h"
#include "game/rules/tables.h"
#include "game/script/script.h"
#include "game/units/portraits.h"
#include "library/anim/anim.h"
#include "library/anim/bank.h"
#include "library/model/container.h"
#include "library/names.h"
#include "platform/log.h"
#include "shell/data/boot_data.h"
#include "shell/data/databases.h"
#include "shell/draw/system_textures.h"
#include "shell/text/program_text.h"

namespace {

using Bytes = std::span<std::uint8_t>;

// Gives two views of one archive: find yields the bytes of a member, bank yields the bytes
// together with the pictures an animation bank needs. In both, a null data pointer means the
// member is absent. The file name serves the log message.
struct Source {
  const char* file;
  Bytes (*find)(const char* name);
  BootBank (*bank)(const char* name);
};
constexpr Source kStart = {"start.lzs", startMember, startBank};
constexpr Source kVm = {"start_vm.lzs", startVmMember, startVmBank};

// The default on bindBank lets an ordinary row stop after bind. A bank row passes nullptr for bind
// and fills bindBank, which is the field faultOf tests to choose between the two.
struct Binding {
  const char* name;
  Source source;
  /// False for a damaged member. One of the two is set.
  bool (*bind)(Bytes member, const char* name);
  bool (*bindBank)(const BootBank& bank, const char* name) = nullptr;
};

// The texture is a template argument, so each one gets its own function with the signature that
// Binding::bind expects.
template <clsTxp& texture>
bool asTexture(Bytes member, const char* name) {
  // Most are the classic skin's, and may never be shown.
  return texture.makeChecked(member.data(), member.size(), name, clsTxp::Upload::kOnFirstDraw);
}

/// The bank's files copy their tables: the boot file gives their pictures again.
template <int table>
bool asAnimations(const BootBank& bank, const char* name) {
  // The slot comes from the template argument and not from the number in the member's name:
  // anm0001.dat goes to slot 19 and anm0002.dat to slot 20.
  return g_AnmAdmTbl[table].mSetAnimeFile(bank.bytes.data(), bank.bytes.size(), name,
                                          Anm::BankBytes::kTables, bank.pictures);
}

// The address has to suit 32-bit integers before isIntactTable looks at the contents. With the
// usual four-byte alignment an address ending in 4 passes and one ending in 2 is refused.
bool isUsableTable(Bytes member, const char* name) {
  const bool aligned = reinterpret_cast<std::uintptr_t>(member.data()) % alignof(std::int32_t) == 0;
  return aligned && isIntactTable(name, member);
}

template <eDATABASE_TYPE type>
bool asTable(Bytes member, const char* name) {
  if (!isUsableTable(member, name)) return false;
  // The manager gets a bare pointer without a size, so the check above has to come first. The two
  // follow-up steps below run after this call, when the manager already has the new table.
  databases().setData(type, member.data());
  if (type == kSkillTable) listSpells();
  if (type == kItemTable) gInitItemCollectionData(gameTables().mitemdat);
  return true;
}

/// For the tables that the database manager does not hold.
template <const void*& image, void (*binder)()>
bool asImage(Bytes member, const char* name) {
  if (!isUsableTable(member, name)) return false;
  // The binder takes no argument, so the global pointer has to be set before it is called. A table
  // that fails the check leaves the old pointer untouched.
  image = member.data();
  binder();
  return true;
}

bool asScripts(Bytes member, const char*) {
  script.scripts[int{kResidentSlot}].bytes = member;
  return true;
}

// Calls script.set() once the talks are stored. The row for script00.dat stands before this one in
// kBootMembers, so the resident scripts are in their slot by then too.
bool asTalks(Bytes member, const char*) {
  script.talks[int{kResidentSlot}].bytes = member;
  script.set();
  return true;
}

bool asTextList(Bytes member, const char*) {
  InProgramTxtDB_set(member.data(), member.size());
  return true;
}

bool asEffects(Bytes member, const char* name) {
  return Vel3dSetFileAddr(member.data(), member.size(), 0, name);
}

bool asFaces(Bytes member, const char*) {
  // Stored before setWF(), which receives no argument.
  WFad = member;
  setWF();
  return true;
}

bool asExtraField(Bytes member, const char*) {
  g_aMapRsSys[0].file = member;
  SetDimensionMap();
  return true;
}

constexpr Binding kBootMembers[] = {
    {"script00.dat", kStart, asScripts},
    {"talk00.dat", kStart, asTalks},
    {"waku.txp", kStart, asTexture<Waku>},
    {"sys1.txp", kStart, asTexture<Stex1>},
    {"VelAnmShadow.txp", kStart, asTexture<gcAnmShadowTexture>},
    {"sys2.txp", kStart, asTexture<Stex2>},
    {"InProgramTxtDB.dat", kStart, asTextList},
};

// Bank rows and ordinary rows share this table. isAnimationBank searches it as well, so an
// animation bank has to be listed here to be recognised.
constexpr Binding kPictures[] = {
    {"anm0000.dat", kStart, nullptr, asAnimations<0>},
    {"anm0001.dat", kVm, nullptr, asAnimations<19>},
    {"anm0002.dat", kVm, nullptr, asAnimations<20>},
    {"sys5.txp", kVm, asTexture<Stex5>},
    {"number.txp", kVm, asTexture<NumTex>},
    {"state2.txp", kVm, asTexture<StatTex>},
    {"charmake.txp", kVm, asTexture<CharMakeTex>},
    {"wbg.txp", kVm, asTexture<Wtex>},
    {"item.txp", kVm, asTexture<Item>},
    {"wbg06.txp", kVm, asTexture<ShopBg>},
    {"effect0.psp3d", kStart, asEffects},
};

// asTable rows go to the database manager, asImage rows to a global pointer of their own. Both
// kinds pass through isUsableTable.
constexpr Binding kTables[] = {
    {"magic.dat", kStart, asTable<kSkillTable>},
    {"habit.dat", kStart, asTable<kHabitTable>},
    {"HABITCOMB.dat", kVm, asImage<HABITCOMBdat_, HABITCOMBset>},
    {"HABITCOMB2.dat", kVm, asImage<HABITCOMB2dat_, HABITCOMB2set>},
    {"char.dat", kStart, asTable<kClassTable>},
    {"charhelp.dat", kStart, asTable<kClassHelpTable>},
    {"mitem.dat", kStart, asTable<kItemTable>},
    {"dungeon.dat", kStart, asTable<kStageTable>},
    {"omen1.dat", kVm, asTable<kRuleConditionTable>},
    {"omen2.dat", kVm, asTable<kRuleEffectTable>},
    {"dktable.dat", kVm, asImage<dktabledat_, DKTABLEset>},
    {"pirate.dat", kVm, asTable<kPirateTable>},
    {"room.dat", kVm, asImage<roomdat_, ROOMset>},
    {"name.dat", kVm, asTable<kNameTable>},
    {"wish.dat", kVm, asTable<kBillTable>},
    {"wish2.dat", kStart, asTable<kSecondBillTable>},
    {"judgment.dat", kVm, asTable<kJudgmentTable>},
    {"senator.dat", kVm, asTable<kSenatorTable>},
    {"senator2.dat", kVm, asImage<SENATOR2dat_, SENATOR2set>},
    {"tower.dat", kVm, asImage<TOWERdat_, TOWERset>},
    {"comb.dat", kStart, asImage<COMBdat_, COMBset>},
    {"grip.dat", kVm, asImage<GRIPdat_, GRIPset>},
    {"finale.dat", kVm, asImage<FINALEdat_, FINALEset>},
    {"floor_enemy.dat", kVm, asImage<FLOORENEMYdat_, FLOORENEMYset>},
    {"cast.dat", kVm, asImage<CASTdat_, CASTset>},
    {"guest.dat", kVm, asImage<GUESTdat_, GUESTset>},
    {"story_unit.dat", kVm, asImage<STORYUNITdat_, STORYUNITset>},
    {"shop.dat", kVm, asImage<SHOPdat_, SHOPset>},
    {"hospital.dat", kVm, asImage<HOSPdat_, HOSPITALset>},
    {"thief.dat", kVm, asTable<kThiefTable>},
    {"monaction.dat", kVm, asImage<MONACTIONdat_, MONACTIONset>},
    {"humanaction.dat", kVm, asImage<HUMANACTIONdat_, HUMANACTIONset>},
    {"music.dat", kStart, asTable<kMusicTable>},
    {"zukan.dat", kVm, asTable<kCollectionTable>},
    {"face.dat", kStart, asFaces},
    {"mp50001.datpsp", kStart, asExtraField},
};

/// Null once the member is bound, else what is wrong with it.
const char* faultOf(const Binding& binding) {
  // The names are matched by position, so they must follow the field order of Binding.
  const auto& [name, source, bind, bindBank] = binding;
  if (!bindBank) {
    const Bytes member = source.find(name);
    if (!member.data()) return "missing";
    // bind is called without a null test, so a row that leaves out bindBank must supply it.
    return bind(member, name) ? nullptr : "damaged";
  }
  const BootBank bank = source.bank(name);
  if (!bank.bytes.data()) return "missing";
  return bindBank(bank, name) ? nullptr : "damaged";
}

// Members bound before a fault stay bound; nothing is rolled back.
bool bindAll(std::span<const Binding> bindings) {
  for (const Binding& binding : bindings) {
    if (const char* fault = faultOf(binding)) {
      err_printf("The member %s of %s is %s.\n", binding.name, binding.source.file, fault);
      return false;
    }
  }
  return true;
}

}  // namespace

bool MainLoop_SetInitData() { return bindAll(kBootMembers); }

bool isAnimationBank(const char* member) {
  return std::ranges::any_of(kPictures, [member](const Binding& binding) {
    // Testing bindBank first leaves out the textures and effects of the same table: "anm0001.dat"
    // gives true, "sys5.txp" gives false.
    return binding.bindBank && strcmp2(binding.name, member) == 0;
  });
}

bool MainLoop_SetInitDataVM() {
  if (!bindAll(kPictures)) return false;
  // Runs between the two tables, so it is reached once every picture is bound and is skipped when
  // one fails.
  RM_Init();
  return bindAll(kTables);
}
