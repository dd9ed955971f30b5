// Reading the 16-dot font from the files the Debian packages install:
// Shinonome through FreeType, and what it lacks from GNU Unifont's hex file.
#include "platform/picture/font.h"

#include "platform/shared_library.h"
#include "platform/text/text_encoding.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <map>
#include <optional>

namespace zelkora {

namespace {

bool isLead(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool isTrail(std::uint8_t b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The JIS X 0208 code (row and cell from 0x21) of a Shift-JIS pair; leads
// from 0xF0 have none.
std::optional<int> jisCode(std::uint8_t lead, std::uint8_t trail) {
    if (lead > 0xEF) return std::nullopt;
    int first = ((lead - (lead <= 0x9F ? 0x70 : 0xB0)) << 1) - (trail < 0x9F ? 1 : 0);
    int second = trail < 0x9F ? trail - (trail >= 0x80 ? 0x20 : 0x1F) : trail - 0x7E;
    return first << 8 | second;
}

// The one Unicode code point a CP932 character stands for.
std::optional<char32_t> codePoint(std::string_view cp932) {
    std::string u = cp932ToUtf8(cp932);
    auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
    char32_t c = 0;
    if (u.size() == 1 && b(0) < 0x80)
        c = b(0);
    else if (u.size() == 2 && (b(0) & 0xE0) == 0xC0)
        c = (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    else if (u.size() == 3 && (b(0) & 0xF0) == 0xE0)
        c = (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    else
        return std::nullopt;
    if (c == 0xFFFD) return std::nullopt;
    return c;
}

// FreeType, opened when a font is read: a game that never composes a
// picture starts without it and the libraries it brings.
class FreeTypeLibrary {
  public:
    FreeTypeLibrary() {
        std::string error;
        if (!shared_.open("libfreetype.so.6", error)) return;
        shared_.find(initFreeType_, "FT_Init_FreeType");
        shared_.find(doneFreeType_, "FT_Done_FreeType");
        shared_.find(newFace, "FT_New_Face");
        shared_.find(doneFace, "FT_Done_Face");
        shared_.find(selectSize, "FT_Select_Size");
        shared_.find(getCharIndex, "FT_Get_Char_Index");
        shared_.find(loadChar, "FT_Load_Char");
        if (!shared_.missing().empty() || initFreeType_(&library_) != 0) library_ = nullptr;
    }
    ~FreeTypeLibrary() {
        if (library_) doneFreeType_(library_);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    // Null when FreeType is not there: every font is then empty.
    FT_Library get() const { return library_; }

    decltype(&FT_New_Face) newFace = nullptr;
    decltype(&FT_Done_Face) doneFace = nullptr;
    decltype(&FT_Select_Size) selectSize = nullptr;
    decltype(&FT_Get_Char_Index) getCharIndex = nullptr;
    decltype(&FT_Load_Char) loadChar = nullptr;

  private:
    SharedLibrary shared_;
    decltype(&FT_Init_FreeType) initFreeType_ = nullptr;
    decltype(&FT_Done_FreeType) doneFreeType_ = nullptr;
    FT_Library library_ = nullptr;
};

// A bitmap font file read through FreeType (PCF, gzipped too).
class FreeTypeFont {
  public:
    FreeTypeFont(const FreeTypeLibrary& freeType, const std::filesystem::path& file)
        : freeType_(freeType) {
        if (!freeType.get() || file.empty() ||
            freeType.newFace(freeType.get(), file.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
            return;
        }
        if (face_->num_fixed_sizes > 0) freeType.selectSize(face_, 0);
        ascent_ = static_cast<int>(face_->size->metrics.ascender >> 6);
    }
    ~FreeTypeFont() {
        if (face_) freeType_.doneFace(face_);
    }
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    bool open() const { return face_ != nullptr; }

    // The glyph of the font's own code, placed in a cell `width` wide.
    std::optional<GlyphBitmap> glyph(unsigned long code, int width) const {
        if (!face_ || freeType_.getCharIndex(face_, code) == 0) return std::nullopt;
        if (freeType_.loadChar(face_, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return std::nullopt;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return std::nullopt;
        GlyphBitmap out;
        out.width = width;
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            int row = ascent_ - slot->bitmap_top + static_cast<int>(y);
            if (row < 0 || row >= 16) continue;
            const unsigned char* bits = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
            for (unsigned x = 0; x < bitmap.width; ++x) {
                int column = slot->bitmap_left + static_cast<int>(x);
                if (column < 0 || column >= width || (bits[x / 8] & (0x80 >> (x % 8))) == 0)
                    continue;
                out.rows[row] = static_cast<std::uint16_t>(out.rows[row] | 0x8000 >> column);
            }
        }
        return out;
    }

  private:
    const FreeTypeLibrary& freeType_;
    FT_Face face_ = nullptr;
    int ascent_ = 14;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// GNU Unifont's own form: "XXXX:" and 32 hex digits for an 8x16 glyph or 64
// for a 16x16 one. Only the code points asked for are kept.
std::map<char32_t, GlyphBitmap> readUnifontHex(const std::filesystem::path& file,
                                               const std::map<char32_t, int>& wanted) {
    std::map<char32_t, GlyphBitmap> found;
    std::ifstream in(file);
    std::string line;
    while (found.size() < wanted.size() && std::getline(in, line)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon > 6) continue;
        char32_t c = 0;
        for (std::size_t i = 0; i < colon; ++i)
            c = c << 4 | static_cast<char32_t>(hexDigit(line[i]));
        auto w = wanted.find(c);
        std::size_t digits = line.size() - colon - 1;
        if (w == wanted.end() || (digits != 32 && digits != 64)) continue;
        GlyphBitmap g;
        g.width = w->second;
        int bytesPerRow = digits == 32 ? 1 : 2;
        bool bad = false;
        for (int y = 0; y < 16; ++y) {
            unsigned value = 0;
            for (int k = 0; k < bytesPerRow * 2; ++k) {
                int d =
                    hexDigit(line[colon + 1 + static_cast<std::size_t>(y * bytesPerRow * 2 + k)]);
                bad = bad || d < 0;
                value = value << 4 | static_cast<unsigned>(d & 15);
            }
            g.rows[y] = static_cast<std::uint16_t>(bytesPerRow == 1 ? value << 8 : value);
        }
        // A half-width glyph in a full-width place is centred.
        if (bytesPerRow == 1 && g.width == 16)
            for (auto& r : g.rows)
                r = static_cast<std::uint16_t>(r >> 4);
        if (!bad) found[c] = g;
    }
    return found;
}

bool isBlank(std::uint8_t lead, std::uint8_t trail) {
    return lead == 0x81 && trail == 0x40;
}

std::filesystem::path firstExisting(std::initializer_list<const char*> paths) {
    std::error_code ec;
    for (const char* p : paths)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}

} // namespace

FontFiles FontFiles::installed() {
    return FontFiles{
        firstExisting({"/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz",
                       "/usr/share/fonts/X11/misc/shnm8x16r.pcf"}),
        firstExisting(
            {"/usr/share/fonts/X11/misc/shnmk16.pcf.gz", "/usr/share/fonts/X11/misc/shnmk16.pcf"}),
        firstExisting({"/usr/share/unifont/unifont_jp.hex", "/usr/share/unifont/unifont.hex"}),
    };
}

Font Font::load(const FontFiles& files) {
    Font font;
    FreeTypeLibrary library;
    FreeTypeFont half(library, files.halfWidth);
    FreeTypeFont full(library, files.fullWidth);
    // The characters neither font has, by code point, for the fallback.
    std::map<char32_t, int> wanted;
    std::map<char32_t, std::vector<GlyphBitmap*>> places;
    auto lack = [&](std::string_view cp932, GlyphBitmap& place, int width) {
        if (std::optional<char32_t> c = codePoint(cp932)) {
            wanted[*c] = width;
            places[*c].push_back(&place);
        }
    };

    for (int b = 0x21; b < 0xE0; ++b) {
        if (b == 0x7F || (b >= 0x80 && b <= 0xA0)) continue;
        auto byte = static_cast<std::uint8_t>(b);
        if (std::optional<GlyphBitmap> g = half.glyph(byte, 8))
            font.singles_[byte] = *g;
        else
            lack(std::string(1, static_cast<char>(byte)), font.singles_[byte], 8);
    }
    for (int l = 0x81; l <= 0xFC; ++l) {
        auto lead = static_cast<std::uint8_t>(l);
        if (!isLead(lead)) continue;
        for (int t = 0x40; t <= 0xFC; ++t) {
            auto trail = static_cast<std::uint8_t>(t);
            if (!isTrail(trail) || isBlank(lead, trail)) continue;
            GlyphBitmap& place = font.pairs_[leadIndex(lead) * 256 + trail];
            std::optional<int> jis = jisCode(lead, trail);
            std::optional<GlyphBitmap> g;
            if (jis) g = full.glyph(static_cast<unsigned long>(*jis), 16);
            if (g)
                place = *g;
            else
                lack(std::string{static_cast<char>(lead), static_cast<char>(trail)}, place, 16);
        }
    }
    std::map<char32_t, GlyphBitmap> fallback;
    if (!files.fallback.empty()) fallback = readUnifontHex(files.fallback, wanted);
    for (auto& [c, targets] : places) {
        auto f = fallback.find(c);
        if (f == fallback.end()) continue;
        for (GlyphBitmap* place : targets)
            *place = f->second;
    }

    auto note = [&](const char* what, bool there) {
        if (!there) font.missing_ += std::string(font.missing_.empty() ? "" : ", ") + what;
    };
    // Without FreeType the fonts on the disk cannot be read, whether there
    // or not.
    note("FreeType (libfreetype6)", library.get() != nullptr);
    if (library.get()) {
        note("half-width font (xfonts-shinonome)", half.open());
        note("full-width font (xfonts-shinonome)", full.open());
    }
    note("fallback font (unifont)", !fallback.empty());
    return font;
}

} // namespace zelkora
