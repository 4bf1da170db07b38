// Reading ".vqx" files: the built-in fonts, the record structure, and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bitmapfont/bitmap_font.h"
#include "platform/pixmap.h"
#include "platform/stream.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A tiny real PNG, made once through the platform's own writer.
const Bytes &SamplePng() {
    // The lambda runs on the first call and its result lives until the program ends, so the
    // temporary folder is needed just once. If saving fails the bytes stay empty, and records
    // built from them carry no picture.
    static const Bytes png = [] {
        kvtest::TempFolder dir;
        gfx::Pixmap pixmap(3, 4, gfx::ARGB(255, 200, 200, 200));
        const std::string path = dir.Path("g.png");
        Bytes bytes;
        if (gfx::SavePixmapPNG(pixmap, path)) {
            io::LoadBytes(path, bytes);
        }
        return bytes;
    }();
    return png;
}

// The defaults make a valid face record for 'A', so a test changes just the field it is about. The
// metrics are, in order, the x and y offset, the box width and height, and the advance.
struct Record {
    int32_t code = 65;
    std::string layer = "FACE\n";
    // Every record holds its own copy, which lets a test damage one picture without touching the
    // shared sample.
    Bytes png = SamplePng();
    int32_t metrics[5] = {0, 0, 6, 26, 5};
    std::string last = "FACECHEK2\n";
};

// Writes the lowest byte first, so 8364 (0x20AC) becomes AC 20 00 00. The value is made unsigned
// before the shift, which turns -1 into four FF bytes.
void PutInt(Bytes &out, int32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
    }
}

void PutText(Bytes &out, const std::string &text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Lays out each record as code, layer line, number, PNG, check line, number, five metrics and
// closing line. No length is stored for the PNG, and the number before it is the same for any
// picture, so the reader has to find the picture's end from the PNG itself.
Bytes Encode(const std::vector<Record> &records) {
    Bytes out;
    for (const Record &r : records) {
        PutInt(out, r.code);
        PutText(out, r.layer);
        PutInt(out, 7816);
        out.insert(out.end(), r.png.begin(), r.png.end());
        PutText(out, "FACECHECK1\n");
        PutInt(out, 7816);
        for (int32_t m : r.metrics) {
            PutInt(out, m);
        }
        PutText(out, r.last);
    }
    return out;
}

// The result does not tell success from failure: a good load gives 0 here, as the check on the
// largest allowed advance shows. Use FontLoaded or the exception for that.
int Load(TBitmapFont &font, const Bytes &bytes) {
    io::MemoryStream stream(bytes);
    return font.Load(stream, gfx::FILTEREDIMAGE);
}

int CountPictures(const GlyphTable &table) {
    int n = 0;
    // Entries may be null, for codes the file never named, or present without a picture; neither
    // counts.
    for (const auto &glyph : table) {
        n += glyph && glyph->Image ? 1 : 0;
    }
    return n;
}

class BitmapFontLoad : public kvtest::RecordingDisplayTest {};

TEST_F(BitmapFontLoad, TheBuiltInFontsLoadWhole) {
    struct Case {
        const char *url;
        int height;
    } cases[] = {{"incbin::Inc/meiryo12b.vqx", 26}, {"incbin::Inc/meiryo13b.vqx", 28}};
    for (const Case &c : cases) {
        TBitmapFont font;
        ASSERT_NO_THROW(font.Load(c.url, gfx::FILTEREDIMAGE)) << c.url;
        EXPECT_EQ(font.FontLoaded(), 1);
        EXPECT_EQ(font.GetFontHeight(), c.height);
        // 251 codes, each a border and a face record.
        EXPECT_EQ(CountPictures(font.PrivateData.Face) + CountPictures(font.PrivateData.Border), 502);
        EXPECT_EQ(CountPictures(font.PrivateData.Shadow), 0);
        EXPECT_TRUE(font.PrivateData.WideCodes);
        EXPECT_EQ(font.PrivateData.Face.size(), 8483u) << "the tables end at the highest code, the trade mark sign";
        ASSERT_NE(font.FaceGlyph(8364), nullptr);
        // Code 128 must find the euro sign's glyph, stored under 8364: in Windows-1252 the byte
        // 128 stands for that sign.
        EXPECT_EQ(font.FaceGlyph(8364)->Charwidth, font.GetCharOffset(128));
        const auto border = font.GetBorderInfo('A');
        const auto face = font.GetFaceInfo('A');
        ASSERT_TRUE(border && face);
        EXPECT_EQ(border->X, -1);
        // One pixel of border on the left, matching the offset of -1, and one on the right.
        EXPECT_EQ(border->Width, face->Width + 2);
        EXPECT_EQ(font.GetFaceImage('A')->Height(), c.height);
    }
    TBitmapFont small;
    small.Load("incbin::Inc/meiryo12b.vqx", gfx::FILTEREDIMAGE);
    EXPECT_EQ(small.GetCharOffset(' '), 5);
    EXPECT_EQ(small.GetFaceInfo(' ')->Width, 6);
}

TEST_F(BitmapFontLoad, RecordsFillEveryLayerAndLaterOnesReplace) {
    Record first;
    Record again;
    again.metrics[4] = 9;
    again.layer = "FACE\r\n";
    again.last = "FACECHEK2"; // the stream may end without the last line feed
    TBitmapFont font;
    ASSERT_NO_THROW(Load(font, Encode({first, again})));
    EXPECT_EQ(font.FontLoaded(), 1);
    EXPECT_EQ(font.GetCharOffset('A'), 9);
    // Code 65 alone still gives tables of 256 entries; they grow past that for higher codes, to
    // 8364 + 1 below.
    EXPECT_EQ(font.PrivateData.Face.size(), 256u);
    // Every named code has an entry in all layers, pictureless where the file gives none.
    ASSERT_TRUE(font.GetShadowInfo('A'));
    EXPECT_EQ(font.GetShadowInfo('A')->Width, 0);
    EXPECT_EQ(font.GetShadowImage('A'), nullptr);
    EXPECT_FALSE(font.GetFaceInfo('B'));

    Record high;
    high.code = 8364;
    ASSERT_NO_THROW(Load(font, Encode({high})));
    EXPECT_EQ(font.PrivateData.Face.size(), 8365u);
    // The file names the high code in the face layer alone, yet all layers must keep the same
    // size, so that one index fits them all.
    EXPECT_EQ(font.PrivateData.Shadow.size(), 8365u);
    // A second load adds to the font: the 'A' from the first one is still there.
    EXPECT_EQ(font.GetCharOffset('A'), 9);
    EXPECT_NE(font.FaceGlyph(8364), nullptr);
}

TEST_F(BitmapFontLoad, AnEmptyStreamLoadsAndAMissingSourceDoesNot) {
    TBitmapFont empty;
    Load(empty, {});
    // No records at all is a valid file; the end of the stream counts as damage only inside a
    // record.
    EXPECT_EQ(empty.FontLoaded(), 1);
    TBitmapFont missing;
    EXPECT_EQ(missing.Load("/nonexistent/font.vqx", 2), 0);
    EXPECT_EQ(missing.FontLoaded(), 0);
}

TEST_F(BitmapFontLoad, DamagedFilesThrowTheLoadErrorAndKeepWhatWasRead) {
    const Bytes good = Encode({Record{}});
    Record lower;
    lower.layer = "face\n";
    Record blank;
    blank.layer = "FACE \n";
    Record negative;
    negative.code = -1;
    Record huge;
    huge.code = 65536;
    Record badPng;
    badPng.png.assign({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    Record brokenPng;
    // The last 12 bytes are the IEND chunk and the 4 before them the checksum of IDAT, so the 20th
    // byte from the end is still picture data. Chunk lengths stay intact.
    brokenPng.png[brokenPng.png.size() - 20] ^= 0x55; // inside IDAT: the chunk walk holds, decoding fails
    // Metrics no glyph can have: each once turned into a negated INT_MIN or a huge box.
    const auto metrics = [](int field, int32_t value) {
        Record r;
        r.metrics[field] = value;
        return Encode({Record{}, r});
    };
    // The closing line takes 10 bytes, so cutting 14 also removes the fifth metric.
    const Bytes truncated(good.begin(), good.end() - 14); // inside the metrics
    const Bytes shortCode(good.begin(), good.begin() + 2);
    // Code, layer line and number take 4 + 5 + 4 = 13 bytes, which leaves 17 of the PNG: its
    // signature, the first chunk's header and one byte more.
    const Bytes endsInPng(good.begin(), good.begin() + 30);
    struct Case {
        const char *what;
        Bytes bytes;
    } cases[] = {
        {"lower-case layer", Encode({Record{}, lower})},
        {"layer with a blank", Encode({Record{}, blank})},
        {"negative code", Encode({Record{}, negative})},
        {"code past the tables", Encode({Record{}, huge})},
        {"not a PNG", Encode({Record{}, badPng})},
        {"PNG that does not decode", Encode({Record{}, brokenPng})},
        {"ends inside the metrics", truncated},
        {"ends inside the code", shortCode},
        {"ends inside the picture", endsInPng},
        {"offset of INT_MIN", metrics(0, INT32_MIN)},
        {"offset far below", metrics(1, -4097)},
        {"negative box width", metrics(2, -1)},
        {"box taller than any picture", metrics(3, 4097)},
        {"advance of INT_MAX", metrics(4, INT32_MAX)},
    };
    for (const Case &c : cases) {
        // Declared outside the try block so that it is still alive in the handler, where its
        // address is compared with the one in the exception.
        TBitmapFont font;
        try {
            Load(font, c.bytes);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TBitmapFontLoadException &e) {
            EXPECT_EQ(e.GetFontObject(), &font) << c.what;
            EXPECT_FALSE(e.ToString().empty()) << c.what;
        }
        EXPECT_EQ(font.FontLoaded(), 0) << c.what;
    }
    TBitmapFont font;
    try {
        Load(font, Encode({Record{}, lower}));
    } catch (const TBitmapFontLoadException &e) {
        EXPECT_EQ(e.ToString(), "Unable to load the bitmapfont due to corrupted or unsuported file format");
    }
    // The good record ahead of the damaged one stays usable, although FontLoaded reports 0 after
    // such a failure.
    EXPECT_EQ(font.GetCharOffset('A'), 5);
    try {
        // This font is gone once the handler runs, so the handler reads the message and leaves the
        // font pointer alone.
        TBitmapFont wide;
        Load(wide, metrics(4, 4097));
        ADD_FAILURE() << "no error";
    } catch (const TBitmapFontLoadException &e) {
        EXPECT_EQ(e.ToString(), "Unable to load the bitmapfont: the sizes of glyph 65 are out of range");
    }
    TBitmapFont widest;
    EXPECT_EQ(Load(widest, metrics(4, 4096)), 0) << "the limits themselves load";
    EXPECT_EQ(widest.GetCharOffset('A'), 4096);
}

TEST_F(BitmapFontLoad, ProgressIsReportedOncePerWholePercent) {
    std::vector<Record> records;
    for (int code = 32; code <= 126; ++code) {
        Record r;
        r.code = code;
        records.push_back(r);
    }
    // Declared before the font, and so destroyed after it, because the font's callback writes to
    // it by reference.
    std::vector<int> reported;
    TBitmapFont font;
    font.SetProgressFunction([&reported](float percent) {
        reported.push_back(static_cast<int>(percent));
        return 0;
    });
    Load(font, Encode(records));
    std::vector<int> expected;
    // The numbers match the code's share of a 256-entry table, not the share of bytes read: 32 x
    // 100 / 256 is 12.5 and 126 x 100 / 256 is 49.2. Codes 32 and 33 both fall in 12, which must
    // be reported once.
    for (int p = 12; p <= 49; ++p) {
        expected.push_back(p);
    }
    EXPECT_EQ(reported, expected);
}

} // namespace
