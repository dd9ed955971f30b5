#include "platform/text/catalog.h"

#include <map>
#include <memory>

namespace zelkora {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The text of one quoted .po string, its escapes resolved.
std::string unquote(std::string_view s) {
    std::size_t open = s.find('"');
    std::size_t close = s.rfind('"');
    std::string out;
    if (open == std::string_view::npos || close <= open) return out;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (s[i] != '\\' || i + 1 >= close) {
            out.push_back(s[i]);
            continue;
        }
        char c = s[++i];
        out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
    }
    return out;
}

// The value of a field of a .po header ("Name: value" lines), or nothing.
std::string_view headerField(std::string_view header, std::string_view name) {
    for (std::size_t start = 0; start < header.size();) {
        std::size_t end = header.find('\n', start);
        if (end == std::string_view::npos) end = header.size();
        std::string_view line = header.substr(start, end - start);
        start = end + 1;
        if (line.size() > name.size() && startsWith(line, name) && line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ')
                value.remove_prefix(1);
            return value;
        }
    }
    return {};
}

} // namespace

std::vector<PoEntry> parsePo(std::string_view po) {
    std::vector<PoEntry> entries;
    PoEntry entry;
    bool fuzzyNext = false;
    std::string* open = nullptr; // the string that a continuation line extends
    auto finish = [&] {
        if (entry.line != 0) entries.push_back(std::move(entry));
        entry = PoEntry{};
        open = nullptr;
    };
    int number = 0;
    for (std::size_t start = 0; start < po.size();) {
        std::size_t end = po.find('\n', start);
        if (end == std::string_view::npos) end = po.size();
        std::string_view line = po.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (startsWith(line, "#,")) {
            fuzzyNext = fuzzyNext || line.find("fuzzy") != std::string_view::npos;
        } else if (startsWith(line, "msgid ")) {
            finish();
            entry.line = number;
            entry.fuzzy = fuzzyNext;
            fuzzyNext = false;
            entry.msgid = unquote(line);
            open = &entry.msgid;
        } else if (startsWith(line, "msgstr ")) {
            entry.msgstr = unquote(line);
            open = &entry.msgstr;
        } else if (startsWith(line, "\"") && open) {
            *open += unquote(line);
        } else if (line.empty() || startsWith(line, "#")) {
            open = nullptr;
        }
    }
    finish();
    return entries;
}

Catalog::Catalog(const std::vector<PoEntry>& entries) {
    for (const PoEntry& e : entries) {
        if (e.msgid.empty() && headerField(e.msgstr, "X-Writing") == "latin")
            writing_ = Writing::latin;
        if (e.msgid.empty() || e.msgstr.empty() || e.fuzzy) continue;
        cp932_[e.msgid] = utf8ToCp932Lossy(e.msgstr);
    }
}

const std::string* Catalog::find(std::string_view utf8) const {
    auto found = cp932_.find(utf8);
    return found == cp932_.end() ? nullptr : &found->second;
}

const Catalog* Catalog::builtIn(std::string_view language) {
    // The original texts need no catalog: a game in Japanese reads none.
    if (language == "ja") return nullptr;
    // Read once for the whole program and never changed after.
    static const std::map<std::string, std::unique_ptr<Catalog>, std::less<>> catalogs = [] {
        std::map<std::string, std::unique_ptr<Catalog>, std::less<>> all;
        for (const BuiltInPo& po : builtInPoFiles())
            all.emplace(po.language, std::make_unique<Catalog>(parsePo(po.text)));
        return all;
    }();
    auto found = catalogs.find(language);
    return found == catalogs.end() ? nullptr : found->second.get();
}

std::vector<std::string> Catalog::languages() {
    std::vector<std::string> names{"ja"};
    for (const BuiltInPo& po : builtInPoFiles())
        names.emplace_back(po.language);
    return names;
}

} // namespace zelkora
