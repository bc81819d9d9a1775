/*
 * Turns shortcut text into key codes and back, and finds and runs the menu item that holds a given
 * shortcut. Items enter their owner's list on construction and leave it on destruction, so the
 * lists form a tree that the lookup walks from the top. IsShortCut is the route from a key to a
 * handler: it finds the item, then clicks it.
 */
#include "platform/forms/menus.h"

#include <algorithm>
#include <cctype>

namespace {

struct NamedKey {
  const char* name;
  uint16_t key;
};
// Read in both directions. No code here falls among the letters, digits or F keys, so
// ShortCutToText can test those ranges first.
constexpr NamedKey kNamedKeys[] = {
    {"BkSp", VK_BACK},  {"Tab", VK_TAB},     {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},
    {"Space", VK_SPACE}, {"PgUp", VK_PRIOR}, {"PgDn", VK_NEXT},    {"End", VK_END},
    {"Home", VK_HOME},  {"Left", VK_LEFT},   {"Up", VK_UP},        {"Right", VK_RIGHT},
    {"Down", VK_DOWN},  {"Ins", VK_INSERT},  {"Del", VK_DELETE},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

uint16_t KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint16_t>(c);
    return 0;
  }
  // A lone "F" was already taken as a letter above. "F12" gives n = 12 and so VK_F1 + 11; "F0" and
  // "F25" give 0.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 24) return static_cast<uint16_t>(VK_F1 + n - 1);
    return 0;
  }
  for (const NamedKey& k : kNamedKeys)
    if (EqualNoCase(name, k.name)) return k.key;
  return 0;
}

// Depth first, an item before its sub-items, so the earlier one wins when two share a shortcut.
// The key must not be empty, or it would match the first item that has no shortcut.
MenuItem* Find(const std::vector<MenuItem*>& items, ShortCut key) {
  for (MenuItem* item : items) {
    if (item->GetShortCut() == key) return item;
    if (MenuItem* sub = Find(item->Items(), key)) return sub;
  }
  return nullptr;
}

}  // namespace

ShortCut TextToShortCut(std::string_view text) {
  ShortCut result;
  while (true) {
    // Searching from 1 leaves a leading plus in the key name. "Ctrl+Alt+S" sheds "Ctrl", then
    // "Alt", and leaves "S".
    const size_t plus = text.find('+', 1);
    if (plus == std::string_view::npos) break;
    const std::string_view mod = text.substr(0, plus);
    if (EqualNoCase(mod, "Ctrl")) result.shift |= ssCtrl;
    else if (EqualNoCase(mod, "Shift")) result.shift |= ssShift;
    else if (EqualNoCase(mod, "Alt")) result.shift |= ssAlt;
    else return ShortCut{};
    text.remove_prefix(plus + 1);
  }
  result.key = text.empty() ? 0 : KeyFromName(text);
  if (result.key == 0) return ShortCut{};
  return result;
}

std::string ShortCutToText(ShortCut shortCut) {
  if (shortCut.Empty()) return {};
  std::string text;
  // The order is fixed here but free when parsing: "Ctrl+Shift+S" comes back as "Shift+Ctrl+S".
  if (shortCut.shift & ssShift) text += "Shift+";
  if (shortCut.shift & ssCtrl) text += "Ctrl+";
  if (shortCut.shift & ssAlt) text += "Alt+";
  const uint16_t k = shortCut.key;
  if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) return text + static_cast<char>(k);
  if (k >= VK_F1 && k < VK_F1 + 24) return text + "F" + std::to_string(k - VK_F1 + 1);
  for (const NamedKey& n : kNamedKeys)
    if (n.key == k) return text + n.name;
  return text + "?";
}

MenuItem::MenuItem(Component* owner, std::string caption, ShortCut shortCut)
    : Component(owner), caption_(std::move(caption)), shortCut_(shortCut) {
  // The owner is whole here; which list this item joins is settled once.
  if (auto* menu = dynamic_cast<MainMenu*>(owner)) siblings_ = &menu->items_;
  else if (auto* item = dynamic_cast<MenuItem*>(owner)) siblings_ = &item->items_;
  if (siblings_) siblings_->push_back(this);
}

MenuItem::~MenuItem() {
  // Sub-items erase themselves from items_ as they die, so they must go before the members do.
  DestroyComponents();
  if (siblings_) siblings_->erase(std::remove(siblings_->begin(), siblings_->end(), this),
                                  siblings_->end());
}

void MenuItem::Click() {
  if (!enabled_) return;
  // The call runs on a local copy, so a handler may assign OnClick while it is running.
  NotifyEvent handler = OnClick;
  if (handler) handler(this);
}

MainMenu::MainMenu(Component* owner) : Component(owner) {}

// The items go while the list they leave still lives.
MainMenu::~MainMenu() { DestroyComponents(); }

MenuItem* MainMenu::FindShortCut(ShortCut key) const {
  if (key.Empty()) return nullptr;
  return Find(items_, key);
}

bool MainMenu::IsShortCut(ShortCut key) const {
  MenuItem* item = FindShortCut(key);
  if (!item) return false;
  item->Click();
  return true;
}
