/*
 * Gives a block of bytes to one of the game's file loaders and then uses whatever was accepted, so
 * that bad offsets and counts are followed and not just parsed. Readers that draw share one window
 * and one set of pools, prepared once and kept for the life of the process. Since inputs follow
 * each other in that process, a reader that fills global tables empties them again before it
 * returns. The table at the end gives each reader the name by which it is chosen.
 */
#include <memory>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/textures/image_file.h"
#include "fuzz/readers.h"
#include "game/map/floor/pieces.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/map/map_render.h"
#include "game/map/panels.h"
#include "game/rules/table_binding.h"
#include "game/rules/world_camera.h"
#include "library/anim/anim.h"
#include "library/anim/bank.h"
#include "library/anim/play_manager_3d.h"
#include "library/draw/txp.h"
#include "library/model/container.h"
#include "library/model/pools.h"
#include "library/model/render.h"
#include "library/model/works.h"
#include "platform/memory/program_heap.h"
#include "shell/data/databases.h"
#include "shell/text/font.h"
#include "shell/text/program_text.h"
#include "support/devices/gl_fixture.h"

namespace fuzz {
namespace {

constexpr int kFramesPlayed = 4;

class Window : public test::GlFixture {
 public:
  Window() {
    // No test runner is at work here, so the fixture's set-up is called by hand.
    SetUp();
    // From here on blocks come from the C library, with AddressSanitizer's guard zones.
    GmemHeap_term();
  }

  template <typename Update>
  void frame(Update update) {
    beginFrame();
    update();
    endFrame();
  }

 private:
  // Only makes the class concrete; it is never run as a test.
  void TestBody() override {}
};

Window* window;

void prepareScene() {
  constexpr int kWorks = 32;
  prepareFiles();
  window = new Window;
  Vel3D_Mem_Init_All();
  Vel3dInitialize(kWorks);
  VelAnmInit();
  // Keeps the address of a global matrix, which lasts as long as the list does.
  g_pGraZObjMgr->worldProj = &gaPerspectiveMtx44;
  BWadm.set();
}

void readTxp(Bytes& file) {
  clsTxp texture;
  window->frame([&] { texture.makeChecked(file.data(), file.size(), "txp"); });
}

void readTga(Bytes& file) {
  const std::unique_ptr<CImgDecoder> decoder(
      CImgDecoder::createImgDecoder(file.data(), "image.tga", file.size()));
  // Both start as null, so they have a defined value when there is no decoder or decoding fails.
  // After success the caller frees them.
  unsigned char* pixels = nullptr;
  unsigned* palette = nullptr;
  if (decoder) decoder->decode(pixels, palette);
  GmemHeap_free(pixels);
  GmemHeap_free(palette);
}

void readBank(Bytes& file) {
  constexpr int kSequencesPlayed = 4;
  Anm::clsAnimeFileTable& table = g_AnmAdmTbl[0];
  // The check for records comes before front(), which must not be called on an empty list.
  if (!table.mSetAnimeFile(file.data(), file.size()) || table.records.empty()) return;
  const clsVa1Format& first = *table.records.front();
  // The file states its own sequence count, so the number of objects created is limited here.
  for (int i = 0; i < std::min<int>(first.sequenceCount, kSequencesPlayed); ++i) {
    Anm::clsPlayManager3D& object = *VelAnm_NewObject();
    object.animeNo = first.fileId;
    object.sequenceNo = first.sequences[i].number;
    object.camera = &BWadm.camera;
    object.RenderPlay(0);
    object.SetView(true);
    object.UpdateGroup();
  }
  for (int i = 0; i < kFramesPlayed; ++i) {
    window->frame(VelAnmPacketEntry);
    VelAnmNextFrame();
  }
  // The objects refer to this input's animation, so none may be left when the next one is read.
  VelAnmResetAll();
}

void readModel(Bytes& file) {
  if (!Vel3dSetFileAddr(file.data(), file.size(), 0, "model")) return;
  const int work = Vel3dGetWork(0, 0);
  // A raised speed takes the animation further in the few updates made.
  Vel3dSetWorkPlaySpeed(work, 7);
  window->frame([work] {
    for (int i = 0; i < kFramesPlayed; ++i) Vel3dWorkUpdate(work);
    Vel3dWorkRender(work);
  });
  // The work is released while its model file is still bound; the files go after it.
  Vel3dReleaseWork(work);
  Vel3dUnbindAllFiles();
}

void readMapResources(Bytes& file) {
  M_RS resources{.file = file};
  window->frame([&] { resources.Make(0); });
  resources.Destroy();
}

void readMap(Bytes& file) {
  M_AR& area = g_aMapAr[kMainArea];
  area.file = file;
  area.Init(0, kMainLayer);
  area.Make(0, 0);
  area.MakeDecide();
  window->frame([] {
    BWadm.job();
    // Runs after the camera's job has set up the view, and takes in every pass from pulse to
    // cursor, both included.
    for (int pass = kMapPassPulse; pass <= kMapPassCursor; ++pass) MapRender(&BWadm, pass, nullptr);
  });
  // The area is a global that outlasts this input, so its file is cleared and the area unloaded
  // before returning.
  area.file = {};
  area.UnLoad();
}

void readPieces(Bytes& file) { bindPieceTable(kIslandPieces, file); }

void readTable(Bytes& file) {
  for (const char* name : {"char.dat", "mitem.dat", "magic.dat", "dungeon.dat", "pirate.dat",
                           "dktable.dat", "comb.dat", "name.dat"}) {
    // The answer is ignored, as only the check itself is under test. The same bytes are tried as
    // every kind of table.
    isIntactTable(name, file);
  }
  InProgramTxtDB_set(file.data(), file.size());
  clsDataBase_Multi<stcStringListDataBase> strings;
  strings.SetDataFile(file);
  for (int id = 0; id < strings.count(); ++id) {
    strings.find(id);
    // Reading each text to its end touches every byte up to the terminator, so a missing one leads
    // past the block.
    std::strlen(strings.textAt(id));
  }
}

void readFont(Bytes& file) {
  // The font is loaded by file name, so the bytes are written out first.
  writeFile("FONT.DAT", file);
  clsFont font;
  font.load(kNewFont, "FONT.DAT");
  window->frame([&] {
    const int white[] = {128, 128, 128, 128};
    // A space, a Latin letter and the three UTF-8 bytes of a Japanese one, packed into a number.
    for (const std::uint32_t code : {0x20, 0x41, 0xE38182}) {
      font.draw(kNewFont, code, 0, 0, 0, white, 16, 16, 0);
    }
  });
  font.finalize();
}

// Readers that draw nothing leave out the preparation and so start without a window.
const Reader kReaders[] = {
    {"txp", readTxp, prepareScene},
    {"tga", readTga},
    {"bank", readBank, prepareScene},
    {"model", readModel, prepareScene},
    {"resources", readMapResources, prepareScene},
    {"map", readMap, prepareScene},
    {"pieces", readPieces},
    {"table", readTable},
    {"font", readFont, prepareScene},
};

}  // namespace

std::span<const Reader> contentReaders() { return kReaders; }

}  // namespace fuzz
