#pragma once
// Menus and their shortcuts. A form's main menu need not be shown: its items, visible or
// not, keep their shortcuts. When a key goes down in any window of the program that is not
// modal, the layer looks the key up, before the focused control sees it, first in that
// window's own menu and then in the main window's menu, and only while the main window is
// enabled. A match runs the item's OnClick (when the item is enabled) and the key goes no
// further; an item without a handler takes its key and does nothing.
//
// Menus are not drawn: the program's menu is hidden.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/component.h"
#include "platform/forms/events.h"

// Key codes of shortcuts: 'A'..'Z' and '0'..'9' stand for themselves.
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn, up to F24

// A key with the Shift, Ctrl and Alt state (ssShift, ssCtrl, ssAlt of events.h).
struct ShortCut {
  uint16_t key = 0;
  TShiftState shift = 0;
  bool Empty() const { return key == 0; }
  friend bool operator==(const ShortCut&, const ShortCut&) = default;
};

// "Ctrl+O", "F9", "Ctrl+Alt+S", "Shift+Del"; an unknown text gives the empty shortcut.
ShortCut TextToShortCut(std::string_view text);
std::string ShortCutToText(ShortCut shortCut);

class MenuItem : public Component {
 public:
  // Owned by a MainMenu (a top-level item) or by another item (a sub-item); with any other
  // owner it belongs to no menu.
  explicit MenuItem(Component* owner, std::string caption = {}, ShortCut shortCut = {});
  ~MenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  ShortCut GetShortCut() const { return shortCut_; }
  void SetShortCut(ShortCut shortCut) { shortCut_ = shortCut; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  const std::vector<MenuItem*>& Items() const { return items_; }

  // Runs OnClick when the item is enabled.
  void Click();

  NotifyEvent OnClick;

 private:
  friend class MainMenu;
  std::string caption_;
  ShortCut shortCut_;
  bool visible_ = true;
  bool enabled_ = true;
  std::vector<MenuItem*> items_;
  // The item list of the menu or item that owns this one, or nullptr. The owner destroys
  // its items while its list still lives, so the list outlives every entry in it.
  std::vector<MenuItem*>* siblings_ = nullptr;
};

class MainMenu : public Component {
 public:
  explicit MainMenu(Component* owner);
  ~MainMenu() override;

  const std::vector<MenuItem*>& Items() const { return items_; }

  // The item with that shortcut at any level, invisible items included; nullptr if none.
  MenuItem* FindShortCut(ShortCut key) const;
  // Runs the item of that shortcut; true when an item took the key.
  bool IsShortCut(ShortCut key) const;

 private:
  friend class MenuItem;
  std::vector<MenuItem*> items_;
};
