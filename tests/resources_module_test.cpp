// The resource module reader against crafted images (every kind of damage) and against
// modules made by the standard Windows resource tools.

#include "recursos_de_teste.h"

#include "resources/jpeg.h"
#include "resources/resource_module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

// Checks the module reader from three sides: images built in memory, the same image with one
// structure damaged, and module files opened from disk. The parameter of this fixture chooses
// PE32+ when true and PE32 when false, so its tests run on both header layouts. The damage tests
// take the offsets recorded by ConstroiPe, overwrite or cut the bytes there, and expect ExigeFalha
// to see a refusal. The file tests go through TResourceModule::Abre, ending with modules whose
// contents came from real resource tools.
class ReaderOnBothFormats : public ::testing::TestWithParam<bool> {};

TEST_P(ReaderOnBothFormats, FindsBitmapsByNameInAnyCaseAndRawDataByNumber)
{
    TPeTeste pe = ConstroiPe(GetParam(), RecursosPadrao());
    TResourceModule module(pe.Bytes);
    for (const char* name : {"oriental", "ORIENTAL", "Oriental", "oRiEnTaL"}) {
        TBitmap strip = module.Bitmap(name);
        ASSERT_EQ(strip.Width, DibWidth) << name;
        // CorDireta(4, 2) is (150, 106, 56), three different channels, so swapped channels or a
        // flipped row order would show.
        EXPECT_EQ(strip.Pixel(4, 2), CorDireta(4, 2)) << name;
    }
    TBitmap palette = module.Bitmap("paleta");
    // This bitmap is 8-bit with a full table, so pixel (2, 1) has index 6 + 5 = 11 and the colour
    // (187, 244, 33).
    EXPECT_EQ(palette.Pixel(2, 1), CorDaPaleta(IndiceDe(2, 1, 256)));
    TBitmap picture = DecodificaJpeg(module.RcData(1));
    EXPECT_EQ(picture.Width, JpegWidth);
    EXPECT_EQ(picture.Height, JpegHeight);
}

TEST_P(ReaderOnBothFormats, ReportsMissingResourcesAndTooSmallBitmaps)
{
    TResourceModule module(ConstroiPe(GetParam(), RecursosPadrao()).Bytes);
    EXPECT_THROW(module.Bitmap("Fundo"), EResourceError);
    EXPECT_THROW(module.Bitmap("orienta"), EResourceError);     // a prefix is not the name
    EXPECT_THROW(module.Bitmap("oriental2"), EResourceError);   // nor is a longer one
    EXPECT_THROW(module.RcData(2), EResourceError);
    // The two sizes are minimums: the exact size passes, and one more pixel in either direction is
    // refused.
    EXPECT_NO_THROW(module.Bitmap("oriental", DibWidth, DibHeight));
    EXPECT_THROW(module.Bitmap("oriental", DibWidth + 1, DibHeight), EResourceError);
    EXPECT_THROW(module.Bitmap("oriental", DibWidth, DibHeight + 1), EResourceError);

    // Here the lookup of raw data fails already at the root of the tree, whereas RcData(2) above
    // fails one level lower, among the numbers of an existing type.
    TResourceModule onlyBitmaps(ConstroiPe(GetParam(), {{2, std::string("Fundo"), ConstroiDib({24, false})}}).Bytes);
    EXPECT_NO_THROW(onlyBitmaps.Bitmap("fundo"));
    EXPECT_THROW(onlyBitmaps.RcData(1), EResourceError);   // no RCDATA type at all
}

INSTANTIATE_TEST_SUITE_P(Pe, ReaderOnBothFormats, ::testing::Values(false, true),
                         [](const auto& caso) { return caso.param ? "Pe32Plus" : "Pe32"; });

// Each entry damages one structure of a good PE32 image; the reader must refuse it with
// EResourceError, never read outside the buffer.
struct TDano {
    // Becomes part of the test name, so it must be unique in the list and made of letters and
    // digits.
    const char* Name;
    // Changes Bytes in place. The recorded offsets still describe the undamaged layout, so they
    // stay usable after a cut.
    std::function<void(TPeTeste&)> Apply;
};

void PrintTo(const TDano& d, std::ostream* os)
{
    *os << d.Name;
}

class ReaderRefusesDamage : public ::testing::TestWithParam<TDano> {};

// The image is PE32 because the entries below use that layout's offsets: the directory count at 92
// and the directories from 96. In PE32+ those same writes would hit other fields.
TEST_P(ReaderRefusesDamage, WithAResourceError)
{
    TPeTeste pe = ConstroiPe(false, RecursosPadrao());
    GetParam().Apply(pe);
    ExigeFalha(pe.Bytes);
}

// The list runs from the outermost header inward to the data. Some entries sit right at a limit:
// LfanewPastEnd leaves two bytes where a four-byte signature is due, an optional header of 96
// bytes ends just before the directories, and a directory count of 2 leaves out the resource
// entry, whose index is 2.
INSTANTIATE_TEST_SUITE_P(
    Pe, ReaderRefusesDamage,
    ::testing::Values(
        TDano{"Empty", [](TPeTeste& pe) { pe.Bytes.clear(); }},
        TDano{"CutInsideDosHeader", [](TPeTeste& pe) { pe.Bytes.resize(40); }},
        TDano{"NoMzMagic", [](TPeTeste& pe) { pe.Bytes[0] = 'X'; }},
        TDano{"LfanewPastEnd", [](TPeTeste& pe) { Poe32(pe.Bytes, 0x3C, std::uint32_t(pe.Bytes.size()) - 2); }},
        TDano{"LfanewHuge", [](TPeTeste& pe) { Poe32(pe.Bytes, 0x3C, 0xFFFFFFF0u); }},
        TDano{"NoPeSignature", [](TPeTeste& pe) { pe.Bytes[pe.Coff - 4] = 'N'; }},
        TDano{"CutInsideOptionalHeader", [](TPeTeste& pe) { pe.Bytes.resize(pe.OptionalHeader + 50); }},
        TDano{"UnknownOptionalHeader", [](TPeTeste& pe) { Poe16(pe.Bytes, pe.OptionalHeader, 0x107); }},
        TDano{"OptionalHeaderTooShortForDirectories",
              [](TPeTeste& pe) { Poe16(pe.Bytes, pe.Coff + 16, 96); }},
        TDano{"NoResourceDirectoryEntry", [](TPeTeste& pe) { Poe32(pe.Bytes, pe.OptionalHeader + 92, 2); }},
        TDano{"SectionTablePastEnd", [](TPeTeste& pe) { Poe16(pe.Bytes, pe.Coff + 2, 0xFFFF); }},
        TDano{"CutInsideSectionTable", [](TPeTeste& pe) { pe.Bytes.resize(pe.SectionTable + 20); }},
        TDano{"ResourceRvaOutsideSections",
              [](TPeTeste& pe) { Poe32(pe.Bytes, pe.OptionalHeader + 96 + 16, 0x9000); }},
        TDano{"SectionRawDataPastEnd", [](TPeTeste& pe) { Poe32(pe.Bytes, pe.SectionTable + 20, 0x7FFFFFF0u); }},
        TDano{"CutInsideResourceTree", [](TPeTeste& pe) { pe.Bytes.resize(pe.Rsrc + 20); }},
        TDano{"RootEntryCountPastTree", [](TPeTeste& pe) { Poe16(pe.Bytes, pe.Rsrc + 14, 0xFFFF); }},
        TDano{"SubdirectoryOffsetPastTree",
              [](TPeTeste& pe) { Poe32(pe.Bytes, pe.Rsrc + 16 + 4, 0x80000000u | 0x7FFFFFF0u); }},
        TDano{"NameDirectoryPointsBackAtRoot",
              [](TPeTeste& pe) {
                  // An offset of zero with the high bit set leads back to the root. The raw data
                  // directory has one entry, so its second write lands 4 bytes into the next
                  // directory's header, clear of the entry counts at 12 and 14.
                  for (std::size_t dir : pe.NameDirs)
                      for (int i = 0; i < 2; ++i)
                          Poe32(pe.Bytes, pe.Rsrc + dir + 16 + 8 * std::size_t(i) + 4, 0x80000000u);
              }},
        TDano{"NameDirectoryPointsAtItself",
              [](TPeTeste& pe) {
                  // Each name leads back to its own directory. A reader that descended for as long
                  // as it saw the high bit would never finish.
                  for (std::size_t dir : pe.NameDirs)
                      for (int i = 0; i < 2; ++i)
                          Poe32(pe.Bytes, pe.Rsrc + dir + 16 + 8 * std::size_t(i) + 4,
                                0x80000000u | std::uint32_t(dir));
              }},
        TDano{"NameStringPastTree",
              [](TPeTeste& pe) {
                  // Both bitmap names are spoiled, the second entry being 8 bytes after the first.
                  // The high bit stays set so that they still count as names.
                  std::size_t entry = pe.Rsrc + pe.NameDirs[0] + 16;
                  Poe32(pe.Bytes, entry, 0x80000000u | 0x7FFFFF00u);
                  Poe32(pe.Bytes, entry + 8, 0x80000000u | 0x7FFFFF00u);
              }},
        TDano{"DataEntryOffsetPastTree",
              [](TPeTeste& pe) {
                  // The high bit is left clear, so the entry still announces a data entry and only
                  // its place is wrong.
                  for (std::size_t dir : pe.LangDirs)
                      Poe32(pe.Bytes, pe.Rsrc + dir + 16 + 4, 0x7FFFFFF0u);
              }},
        TDano{"DataRvaOutsideFile",
              [](TPeTeste& pe) {
                  for (std::size_t entry : pe.DataEntries)
                      Poe32(pe.Bytes, pe.Rsrc + entry, 0x00F00000u);
              }},
        TDano{"DataSizeWrapsAround",
              [](TPeTeste& pe) {
                  // Added in 32 bits, start and size wrap: 0x10F0 + 0xFFFFFFF0 gives 0x10E0, which
                  // lies before the start and would pass a plain comparison with the end.
                  for (std::size_t entry : pe.DataEntries)
                      Poe32(pe.Bytes, pe.Rsrc + entry + 4, 0xFFFFFFF0u);
              }},
        TDano{"DataRunsPastItsSection",
              [](TPeTeste& pe) {
                  // This size does not wrap, so it is the ordinary comparison with the end of the
                  // section that has to catch it.
                  for (std::size_t entry : pe.DataEntries)
                      Poe32(pe.Bytes, pe.Rsrc + entry + 4, 0x10000);
              }},
        TDano{"FileCutInsideData",
              [](TPeTeste& pe) {
                  // The directory entry claims only the tree, so it is the data that is cut.
                  std::uint32_t last = Le32(pe.Bytes, pe.Rsrc + pe.DataEntries.back()) - RsrcRva;
                  // For the standard module the last data lies at RVA 0x15B8, thus at tree offset
                  // 1464. That becomes the directory's size, and the file keeps just 8 bytes of
                  // the JPEG after it.
                  Poe32(pe.Bytes, pe.OptionalHeader + 96 + 20, last);
                  pe.Bytes.resize(pe.Rsrc + last + 8);
              }}),
    [](const auto& caso) { return std::string(caso.param.Name); });


// One path goes through its states in order: absent, a good module, then rubbish. The first check
// therefore has to run before anything is written.
TEST(ResourceModuleFile, OpensByFullPathAndRefusesWhatIsNotAModule)
{
    // The process number keeps test processes running at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("quenzo-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / ResourceModuleName).string();

    EXPECT_THROW(TResourceModule::Abre(path), EResourceError);               // missing
    EXPECT_THROW(TResourceModule::Abre(dir.string()), EResourceError);       // a directory
    TBytes bytes = ConstroiPe(true, RecursosPadrao()).Bytes;
    {
        // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
        // before Abre reads them.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    EXPECT_EQ(TResourceModule::Abre(path).Bitmap("Oriental").Width, DibWidth);
    {
        // Opening for output truncates, so nothing of the good module remains behind this short
        // text, which keeps the MZ magic but has no room for a full header.
        std::ofstream(path, std::ios::binary) << "MZ not really";
    }
    EXPECT_THROW(TResourceModule::Abre(path), EResourceError);
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------------------------------
// Modules made by llvm-rc and lld-link from tests/fixtures/resources/fixture.rc.

class ToolBuiltModule : public ::testing::TestWithParam<const char*> {};

// The expected values repeat what the fixture's pictures and data contain, so a change there must
// be made here too.
TEST_P(ToolBuiltModule, ReadsWhatTheResourceCompilerWrote)
{
    TResourceModule module = TResourceModule::Abre(GetParam());
    TBitmap strip = module.Bitmap("oriental", 5, 3);   // stored as ORIENTAL
    ASSERT_EQ(strip.Width, 5);
    ASSERT_EQ(strip.Height, 3);
    // Red grows with x and green with y, so pixel (4, 2) is (160, 120, 200) and a mirrored or
    // flipped picture fails.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(strip.Pixel(x, y), Argb(40 * x, 60 * y, 200)) << x << ", " << y;
    TBitmap palette = module.Bitmap("PALETA");
    // The colours run along diagonals: pixel (3, 1) has (3 + 1) % 4 = 0 and is black again.
    const std::uint32_t colours[] = {Argb(0, 0, 0), Argb(255, 0, 0), Argb(0, 255, 0), Argb(0, 0, 255)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(palette.Pixel(x, y), colours[(x + y) % 4]) << x << ", " << y;
    std::vector<std::uint8_t> data = module.RcData(1);
    EXPECT_EQ(std::string(data.begin(), data.end()), "Quenzo resources\n");
    EXPECT_THROW(module.Bitmap("Fundo"), EResourceError);
}

// The test names come from the position in the list, so the 32-bit module must stay first.
INSTANTIATE_TEST_SUITE_P(Fixture, ToolBuiltModule, ::testing::Values(QUENZO_FIXTURE_DLL32, QUENZO_FIXTURE_DLL64),
                         [](const auto& caso) { return caso.index == 0 ? "Pe32" : "Pe32Plus"; });

#ifdef QUENZO_VARDELO_DLL
// Built only when QUENZO_VARDELO_DLL is defined, since it needs that module on disk.
TEST(VardeloDll, HoldsTheGamesPicturesAtTheirSizes)
{
    TResourceModule module = TResourceModule::Abre(QUENZO_VARDELO_DLL);
    // 1721 is 42 faces at stride 41 without the gap after the last: 41 * 41 + 40. The cut below
    // takes that last face, and 138 likewise is three bases of 46.
    TBitmap faces = module.Bitmap("oriental", 1721, 50);
    TBitmap bases = module.Bitmap("oriental2", 138, 56);
    EXPECT_NO_THROW(CortaRetangulo(faces, 41 * 41, 0, 40, 50));
    EXPECT_NO_THROW(CortaRetangulo(bases, 46 * 2, 0, 46, 56));
    // A minimum of 1 by 1 accepts the background at whatever size it has.
    TBitmap background = module.Bitmap("Fundo", 1, 1);
    EXPECT_GE(background.Width, 1);
    TBitmap toolbar = DecodificaJpeg(module.RcData(1));
    EXPECT_GT(toolbar.Width, 0);
    EXPECT_GT(toolbar.Height, 0);
}
#endif
