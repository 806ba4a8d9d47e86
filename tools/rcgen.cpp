// rcgen: turns the trainer's resource script into the resource tables of our
// Win32 layer, so that the menu, dialogs, accelerators and icon have one source.
//
//   rcgen tavi.rc resource_tables.cpp
//
// It knows the statements tavi.rc uses (ICON, MENUEX, ACCELERATORS, DIALOGEX
// with LTEXT, EDITTEXT, PUSHBUTTON and DEFPUSHBUTTON) and the style names
// written there; anything else stops the build with the line it is on. What
// stands between "#ifdef RC_INVOKED" and "#endif" is for the resource compiler
// alone (tavi.exe's version and manifest) and is passed over.
#include "platform/win32.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- what the script holds ------------------------------------------------------------

struct MenuItem {
    std::string text;
    long id = 0;
    long type = 0;
    int depth = 0;
    bool popup = false;
};
struct Menu {
    long id = 0;
    std::vector<MenuItem> items;
};
struct Accelerator {
    long flags = 0;
    long key = 0;
    long command = 0;
};
struct AcceleratorTable {
    long id = 0;
    std::vector<Accelerator> entries;
};
struct Control {
    std::string className;
    std::string text;
    long id = 0;
    long x = 0, y = 0, width = 0, height = 0;
    long style = 0;
    bool defaultButton = false;
};
struct Dialog {
    long id = 0;
    long x = 0, y = 0, width = 0, height = 0;
    long style = 0;
    std::string caption;
    std::string fontFace;
    long fontPointSize = 0;
    long fontWeight = 0;
    std::vector<Control> controls;
};
struct Icon {
    long id = 0;
    std::vector<unsigned char> bytes;
};
struct Resources {
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<Dialog> dialogs;
    std::vector<Icon> icons;
};

// ---- errors ---------------------------------------------------------------------------------

std::string scriptName;

[[noreturn]] void fail(int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: error: %s\n", scriptName.c_str(), line, message.c_str());
    std::exit(1);
}

// ---- tokens -------------------------------------------------------------------------------

struct Token {
    enum Kind { Number, Name, String, Comma, Bar, End } kind = End;
    std::string text;
    long value = 0;
    int line = 0;
};

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

// The folder of the script, where its icon and its id header lie.
std::filesystem::path scriptFolder;
// The ids that the script's own header defines, by name.
std::map<std::string, long> defines;

std::string trimmedRight(const std::string& line) { return line.substr(0, line.find_last_not_of(" \t\r") + 1); }

// The id header holds only comments and "#define NAME number" lines.
void readDefines(const std::string& header, int includeLine) {
    std::ifstream in(scriptFolder / header, std::ios::binary);
    if (!in) fail(includeLine, "cannot read " + header);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = trimmedRight(line);
        if (text.empty() || text.rfind("//", 0) == 0) continue;
        std::istringstream words(text);
        std::string directive, name, value, rest;
        words >> directive >> name >> value;
        const bool numeric = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        if (directive != "#define" || name.empty() || !isNameStart(name[0]) || !numeric || (words >> rest))
            fail(includeLine, header + ":" + std::to_string(number) + ": expected #define NAME number");
        defines[name] = std::stol(value);
    }
}

// The preprocessor lines the script has: the system header (not needed for the
// tables) and the script's own id header.
void checkDirective(const std::string& line, int lineNumber) {
    const std::string trimmed = trimmedRight(line);
    if (trimmed == "#pragma code_page(65001)" || trimmed == "#include <windows.h>") return;
    const std::string include = "#include \"";
    if (trimmed.rfind(include, 0) == 0 && trimmed.size() > include.size() + 1 && trimmed.back() == '"') {
        readDefines(trimmed.substr(include.size(), trimmed.size() - include.size() - 1), lineNumber);
        return;
    }
    fail(lineNumber, "unknown directive '" + trimmed + "'");
}

std::vector<Token> tokenize(const std::string& source) {
    std::vector<Token> tokens;
    int line = 1;
    size_t i = 0;
    bool lineStart = true;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#' && lineStart && source.compare(i, 17, "#ifdef RC_INVOKED") == 0) {
            const size_t close = source.find("\n#endif", i);
            if (close == std::string::npos) fail(line, "#ifdef RC_INVOKED without #endif");
            for (size_t k = i; k <= close; ++k) line += source[k] == '\n';
            i = std::min(source.find('\n', close + 1), source.size());
            continue;
        }
        if (c == '#' && lineStart) {
            const size_t end = source.find('\n', i);
            checkDirective(source.substr(i, end == std::string::npos ? std::string::npos : end - i), line);
            i = end == std::string::npos ? source.size() : end;
            continue;
        }
        lineStart = false;
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) i = source.size();
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            const size_t end = source.find("*/", i + 2);
            if (end == std::string::npos) fail(line, "unterminated comment");
            for (size_t k = i; k < end; ++k) line += source[k] == '\n';
            i = end + 2;
            continue;
        }
        Token token;
        token.line = line;
        if (c == ',' || c == '|') {
            token.kind = c == ',' ? Token::Comma : Token::Bar;
            ++i;
        } else if (c == '"') {
            token.kind = Token::String;
            for (++i;; ++i) {
                if (i >= source.size() || source[i] == '\n') fail(line, "unterminated string");
                if (source[i] == '\\') fail(line, "escapes in strings are not supported");
                if (source[i] == '"') {
                    if (i + 1 < source.size() && source[i + 1] == '"') {
                        token.text += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text += source[i];
            }
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && i + 1 < source.size() && std::isdigit(static_cast<unsigned char>(source[i + 1])))) {
            token.kind = Token::Number;
            size_t used = 0;
            token.value = std::stol(source.substr(i, 24), &used, 0);
            i += used;
            if (i < source.size() && isNameChar(source[i])) fail(line, "malformed number");
        } else if (isNameStart(c)) {
            token.kind = Token::Name;
            while (i < source.size() && isNameChar(source[i])) token.text += source[i++];
        } else {
            fail(line, std::string("unexpected character '") + c + "'");
        }
        tokens.push_back(token);
    }
    tokens.push_back(Token{Token::End, "", 0, line});
    return tokens;
}

// ---- names the script uses --------------------------------------------------------------------

constexpr long kDialogModalFrame = 0x80;  // DS_MODALFRAME
constexpr long kDialogSetFont = 0x40;     // DS_SETFONT, implied by a FONT statement
constexpr long kEditAutoHScroll = 0x80;   // ES_AUTOHSCROLL
constexpr long kDefPushButton = 0x01;     // BS_DEFPUSHBUTTON
constexpr long kGroup = 0x00020000;       // WS_GROUP

const std::map<std::string, long> styleNames = {
    {"WS_POPUP", static_cast<long>(WS_POPUP)}, {"WS_CHILD", WS_CHILD},     {"WS_VISIBLE", WS_VISIBLE},
    {"WS_CAPTION", WS_CAPTION},                {"WS_BORDER", WS_BORDER},   {"WS_SYSMENU", WS_SYSMENU},
    {"WS_TABSTOP", WS_TABSTOP},                {"WS_GROUP", kGroup},       {"DS_MODALFRAME", kDialogModalFrame},
    {"ES_AUTOHSCROLL", kEditAutoHScroll},
};
const std::map<std::string, long> menuTypeNames = {{"MFT_STRING", 0}, {"MFT_SEPARATOR", MF_SEPARATOR}};
const std::map<std::string, long> acceleratorFlagNames = {
    {"VIRTKEY", FVIRTKEY}, {"NOINVERT", FNOINVERT}, {"SHIFT", FSHIFT}, {"CONTROL", FCONTROL}, {"ALT", FALT}};

// Virtual keys by name: the function keys.
bool virtualKey(const std::string& name, long& key) {
    if (name.size() < 5 || name.compare(0, 4, "VK_F") != 0) return false;
    const std::string digits = name.substr(4);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const long number = std::stol(digits);
    if (number < 1 || number > 12) return false;
    key = VK_F1 + number - 1;
    return true;
}

// ---- parser -----------------------------------------------------------------------------------

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    Resources parse() {
        while (peek().kind != Token::End) {
            const long id = number("a resource id");
            const Token kind = take();
            if (kind.kind != Token::Name) fail(kind.line, "expected a resource type after the id");
            if (kind.text == "ICON")
                icon(id);
            else if (kind.text == "MENUEX")
                menu(id);
            else if (kind.text == "ACCELERATORS")
                accelerators(id);
            else if (kind.text == "DIALOGEX")
                dialog(id);
            else
                fail(kind.line, "unknown resource type '" + kind.text + "'");
        }
        return resources_;
    }

private:
    const Token& peek() const { return tokens_[position_]; }
    Token take() { return tokens_[position_ == tokens_.size() - 1 ? position_ : position_++]; }

    bool peekName(const char* name) const { return peek().kind == Token::Name && peek().text == name; }

    bool takeComma() {
        if (peek().kind != Token::Comma) return false;
        take();
        return true;
    }

    void comma() {
        if (!takeComma()) fail(peek().line, "expected ','");
    }

    void keyword(const char* name) {
        if (!peekName(name)) fail(peek().line, std::string("expected ") + name);
        take();
    }

    // A number, or a name from the id header.
    long number(const char* what) {
        const Token token = take();
        if (token.kind == Token::Name && defines.count(token.text)) return defines.at(token.text);
        if (token.kind != Token::Number) fail(token.line, std::string("expected ") + what);
        return token.value;
    }

    std::string string(const char* what) {
        const Token token = take();
        if (token.kind != Token::String) fail(token.line, std::string("expected ") + what);
        return token.text;
    }

    // Numbers and known names joined by '|'.
    long flags(const std::map<std::string, long>& names, const char* what) {
        long value = 0;
        for (;;) {
            const Token token = take();
            if (token.kind == Token::Number) {
                value |= token.value;
            } else if (token.kind == Token::Name && names.count(token.text)) {
                value |= names.at(token.text);
            } else {
                fail(token.line, std::string("unknown ") + what + " '" + token.text + "'");
            }
            if (peek().kind != Token::Bar) return value;
            take();
        }
    }

    void icon(long id) {
        const int line = peek().line;
        const std::filesystem::path file = scriptFolder / string("an icon file name");
        std::ifstream in(file, std::ios::binary);
        if (!in) fail(line, "cannot read icon file " + file.string());
        Icon icon;
        icon.id = id;
        icon.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (icon.bytes.empty()) fail(line, "icon file " + file.string() + " is empty");
        resources_.icons.push_back(std::move(icon));
    }

    void menu(long id) {
        Menu menu;
        menu.id = id;
        keyword("BEGIN");
        menuItems(menu, 0);
        if (menu.items.empty()) fail(peek().line, "empty menu");
        resources_.menus.push_back(std::move(menu));
    }

    // POPUP "text" [, id [, type [, state]]] BEGIN ... END, or MENUITEM "text" [, id [, type [, state]]].
    void menuItems(Menu& menu, int depth) {
        while (!peekName("END")) {
            const Token kind = take();
            const bool popup = kind.kind == Token::Name && kind.text == "POPUP";
            if (!popup && !(kind.kind == Token::Name && kind.text == "MENUITEM"))
                fail(kind.line, "expected POPUP, MENUITEM or END in a menu");
            MenuItem item;
            item.text = string("the item text");
            item.depth = depth;
            item.popup = popup;
            if (takeComma()) item.id = number("the item id");
            if (takeComma()) item.type = flags(menuTypeNames, "menu item type");
            if (takeComma() && flags({}, "menu item state") != 0) fail(kind.line, "menu item states are not supported");
            menu.items.push_back(item);
            if (popup) {
                keyword("BEGIN");
                menuItems(menu, depth + 1);
            }
        }
        take();
    }

    // key, command, VIRTKEY [, SHIFT | CONTROL | ALT | NOINVERT]...
    void accelerators(long id) {
        AcceleratorTable table;
        table.id = id;
        keyword("BEGIN");
        while (!peekName("END")) {
            const Token key = take();
            Accelerator entry;
            if (key.kind != Token::Name || !virtualKey(key.text, entry.key))
                fail(key.line, "unknown accelerator key '" + key.text + "' (only VK_F1 to VK_F12)");
            comma();
            entry.command = number("the command id");
            while (takeComma()) entry.flags |= flags(acceleratorFlagNames, "accelerator flag");
            if (!(entry.flags & FVIRTKEY)) fail(key.line, "only VIRTKEY accelerators are supported");
            table.entries.push_back(entry);
        }
        take();
        resources_.accelerators.push_back(std::move(table));
    }

    void rectangle(long& x, long& y, long& width, long& height) {
        x = number("x");
        comma();
        y = number("y");
        comma();
        width = number("a width");
        comma();
        height = number("a height");
    }

    void dialog(long id) {
        Dialog dialog;
        dialog.id = id;
        rectangle(dialog.x, dialog.y, dialog.width, dialog.height);
        bool hasFont = false;
        while (!peekName("BEGIN")) {
            const Token option = take();
            if (option.kind != Token::Name) fail(option.line, "expected a dialog option or BEGIN");
            if (option.text == "STYLE") {
                dialog.style = flags(styleNames, "style");
            } else if (option.text == "CAPTION") {
                dialog.caption = string("the caption");
                dialog.style |= WS_CAPTION;
            } else if (option.text == "FONT") {
                dialog.fontPointSize = number("the font size");
                comma();
                dialog.fontFace = string("the font face");
                // weight, italic, character set: the weight is the one the tables keep
                if (takeComma()) dialog.fontWeight = number("the font weight");
                if (takeComma()) number("the italic flag");
                if (takeComma()) number("the character set");
                hasFont = true;
            } else {
                fail(option.line, "unknown dialog option '" + option.text + "'");
            }
        }
        if (!hasFont) fail(peek().line, "a dialog needs a FONT");
        dialog.style |= kDialogSetFont;
        take();
        while (!peekName("END")) dialog.controls.push_back(control());
        take();
        resources_.dialogs.push_back(std::move(dialog));
    }

    Control control() {
        const Token kind = take();
        Control control;
        const long always = WS_CHILD | WS_VISIBLE;
        if (kind.kind == Token::Name && kind.text == "LTEXT") {
            control.className = "STATIC";
            control.style = always | kGroup;
        } else if (kind.kind == Token::Name && kind.text == "EDITTEXT") {
            control.className = "EDIT";
            control.style = always | WS_TABSTOP | WS_BORDER;
        } else if (kind.kind == Token::Name && (kind.text == "PUSHBUTTON" || kind.text == "DEFPUSHBUTTON")) {
            control.className = "BUTTON";
            control.defaultButton = kind.text == "DEFPUSHBUTTON";
            control.style = always | WS_TABSTOP | (control.defaultButton ? kDefPushButton : 0);
        } else {
            fail(kind.line, "unknown control '" + kind.text + "'");
        }
        if (control.className != "EDIT") {
            control.text = string("the control text");
            comma();
        }
        control.id = number("the control id");
        comma();
        rectangle(control.x, control.y, control.width, control.height);
        // The style written is added to the control's own.
        if (takeComma()) control.style |= flags(styleNames, "style");
        return control;
    }

    std::vector<Token> tokens_;
    size_t position_ = 0;
    Resources resources_;
};

// ---- output -----------------------------------------------------------------------------------

// A C++ literal of the bytes: printable ASCII as it is, everything else in octal.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        }
    }
    return out + "\"";
}

std::string hex(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value) & 0xFFFFFFFFul);
    return text;
}

template <class T>
void writeFinder(std::ostream& out, const char* type, const char* function, const std::vector<T>& items,
                 const char* prefix) {
    out << "const " << type << "* " << function << "(int id) {\n    switch (id) {\n";
    for (const T& item : items) out << "        case " << item.id << ": return &" << prefix << item.id << ";\n";
    out << "        default: return nullptr;\n    }\n}\n\n";
}

std::string generate(const Resources& resources) {
    std::ostringstream out;
    out << "// Generated by tools/rcgen from src/resources/tavi.rc: edit that file, not this one.\n"
           "#include \"platform/emu/internal.h\"\n\n"
           "namespace emu::internal {\nnamespace {\n\n";
    for (const Menu& menu : resources.menus) {
        out << "const MenuTemplateItem menu" << menu.id << "Items[] = {\n";
        for (const MenuItem& item : menu.items)
            out << "    {" << literal(item.text) << ", " << item.id << ", " << hex(item.type) << ", " << item.depth << ", "
                << (item.popup ? "true" : "false") << "},\n";
        out << "};\nconst MenuTemplate menu" << menu.id << "{" << menu.id << ", menu" << menu.id << "Items, "
            << menu.items.size() << "};\n\n";
    }
    for (const AcceleratorTable& table : resources.accelerators) {
        out << "const AcceleratorEntry accelerators" << table.id << "Entries[] = {\n";
        for (const Accelerator& entry : table.entries)
            out << "    {" << hex(entry.flags) << ", " << hex(entry.key) << ", " << entry.command << "},\n";
        out << "};\nconst AcceleratorTable accelerators" << table.id << "{" << table.id << ", accelerators" << table.id
            << "Entries, " << table.entries.size() << "};\n\n";
    }
    for (const Dialog& dialog : resources.dialogs) {
        const std::string controls = "dialog" + std::to_string(dialog.id) + "Controls";
        if (!dialog.controls.empty()) {
            out << "const DialogTemplateControl " << controls << "[] = {\n";
            for (const Control& c : dialog.controls)
                out << "    {" << literal(c.className) << ", " << literal(c.text) << ", " << c.id << ", " << c.x << ", "
                    << c.y << ", " << c.width << ", " << c.height << ", " << hex(c.style) << ", "
                    << (c.defaultButton ? "true" : "false") << "},\n";
            out << "};\n";
        }
        out << "const DialogTemplate dialog" << dialog.id << "{" << dialog.id << ", " << dialog.x << ", " << dialog.y
            << ", " << dialog.width << ", " << dialog.height << ", " << hex(dialog.style) << ", "
            << literal(dialog.caption) << ", " << literal(dialog.fontFace) << ", " << dialog.fontPointSize << ", "
            << dialog.fontWeight << ", " << (dialog.controls.empty() ? "nullptr" : controls) << ", "
            << dialog.controls.size() << "};\n\n";
    }
    for (const Icon& icon : resources.icons) {
        out << "const unsigned char icon" << icon.id << "Bytes[] = {";
        for (size_t i = 0; i < icon.bytes.size(); ++i)
            out << (i % 16 ? " " : "\n    ") << static_cast<int>(icon.bytes[i]) << ",";
        out << "\n};\nconst IconResource icon" << icon.id << "{" << icon.id << ", icon" << icon.id << "Bytes, "
            << icon.bytes.size() << "};\n\n";
    }
    out << "}  // namespace\n\n";
    writeFinder(out, "MenuTemplate", "findMenuTemplate", resources.menus, "menu");
    writeFinder(out, "DialogTemplate", "findDialogTemplate", resources.dialogs, "dialog");
    writeFinder(out, "AcceleratorTable", "findAcceleratorTable", resources.accelerators, "accelerators");
    writeFinder(out, "IconResource", "findIcon", resources.icons, "icon");
    out << "}  // namespace emu::internal\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rcgen input.rc output.cpp\n");
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    scriptName = input.filename().string();
    scriptFolder = input.parent_path();
    std::ifstream in(input, std::ios::binary);
    if (!in) fail(0, "cannot read " + input.string());
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const Resources resources = Parser(tokenize(source)).parse();
    const std::string text = generate(resources);

    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path());
    std::ofstream out(output, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "rcgen: cannot write %s\n", output.string().c_str());
        return 1;
    }
    return 0;
}
