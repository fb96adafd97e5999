// Context menus: the model CEF builds for a page (Back, Forward, Print, View
// Source), the parameters that say where and on what the menu opens, and
// the callback through which a handler that shows the menu itself reports
// the command chosen. All of it lives on TID_UI, as CEF's does.
#ifndef CEF_LIBCEF_INPUT_CONTEXT_MENU_H_
#define CEF_LIBCEF_INPUT_CONTEXT_MENU_H_

#include <string>
#include <vector>

#include "include/cef_context_menu_handler.h"
#include "include/cef_menu_model.h"
#include "libcef/threads/live_objects.h"

namespace engine {

// A menu model. A sub-menu is a model of its own.
class MenuModelImpl : public CefMenuModel {
 public:
  // Starts empty; ShowContextMenu adds the default items, and MakeItem creates one such model for
  // each sub-menu.
  MenuModelImpl();

  // The items as one line: labels separated by ", ", "-" for a separator,
  // hidden items left out, disabled ones in brackets.
  std::string Describe();

  // CefMenuModel methods.
  bool Clear() OVERRIDE;
  // Also the index at which the Add methods insert.
  int GetCount() OVERRIDE;
  bool AddSeparator() OVERRIDE;
  bool AddItem(int command_id, const CefString& label) OVERRIDE;
  bool AddCheckItem(int command_id, const CefString& label) OVERRIDE;
  bool AddRadioItem(int command_id, const CefString& label,
                    int group_id) OVERRIDE;
  // Null on failure; otherwise the model to fill with the sub-menu's items.
  CefRefPtr<CefMenuModel> AddSubMenu(int command_id,
                                     const CefString& label) OVERRIDE;
  // The Insert methods take an index from 0 to GetCount(), where GetCount() appends; anything else
  // fails and changes nothing.
  bool InsertSeparatorAt(int index) OVERRIDE;
  bool InsertItemAt(int index, int command_id,
                    const CefString& label) OVERRIDE;
  bool InsertCheckItemAt(int index, int command_id,
                         const CefString& label) OVERRIDE;
  bool InsertRadioItemAt(int index, int command_id, const CefString& label,
                         int group_id) OVERRIDE;
  CefRefPtr<CefMenuModel> InsertSubMenuAt(int index, int command_id,
                                          const CefString& label) OVERRIDE;
  bool Remove(int command_id) OVERRIDE;
  bool RemoveAt(int index) OVERRIDE;
  // -1 when no item has the command. The methods taking a command pass this index to their ...At
  // twin, which treats -1 as a missing item.
  int GetIndexOf(int command_id) OVERRIDE;
  int GetCommandIdAt(int index) OVERRIDE;
  bool SetCommandIdAt(int index, int command_id) OVERRIDE;
  CefString GetLabel(int command_id) OVERRIDE;
  CefString GetLabelAt(int index) OVERRIDE;
  bool SetLabel(int command_id, const CefString& label) OVERRIDE;
  bool SetLabelAt(int index, const CefString& label) OVERRIDE;
  MenuItemType GetType(int command_id) OVERRIDE;
  MenuItemType GetTypeAt(int index) OVERRIDE;
  int GetGroupId(int command_id) OVERRIDE;
  int GetGroupIdAt(int index) OVERRIDE;
  bool SetGroupId(int command_id, int group_id) OVERRIDE;
  bool SetGroupIdAt(int index, int group_id) OVERRIDE;
  CefRefPtr<CefMenuModel> GetSubMenu(int command_id) OVERRIDE;
  CefRefPtr<CefMenuModel> GetSubMenuAt(int index) OVERRIDE;
  bool IsVisible(int command_id) OVERRIDE;
  bool IsVisibleAt(int index) OVERRIDE;
  bool SetVisible(int command_id, bool visible) OVERRIDE;
  bool SetVisibleAt(int index, bool visible) OVERRIDE;
  bool IsEnabled(int command_id) OVERRIDE;
  bool IsEnabledAt(int index) OVERRIDE;
  bool SetEnabled(int command_id, bool enabled) OVERRIDE;
  bool SetEnabledAt(int index, bool enabled) OVERRIDE;
  bool IsChecked(int command_id) OVERRIDE;
  bool IsCheckedAt(int index) OVERRIDE;
  bool SetChecked(int command_id, bool checked) OVERRIDE;
  // True only for check and radio items; a radio item that becomes checked clears its group first.
  bool SetCheckedAt(int index, bool checked) OVERRIDE;
  bool HasAccelerator(int command_id) OVERRIDE;
  bool HasAcceleratorAt(int index) OVERRIDE;
  bool SetAccelerator(int command_id, int key_code, bool shift_pressed,
                      bool ctrl_pressed, bool alt_pressed) OVERRIDE;
  bool SetAcceleratorAt(int index, int key_code, bool shift_pressed,
                        bool ctrl_pressed, bool alt_pressed) OVERRIDE;
  bool RemoveAccelerator(int command_id) OVERRIDE;
  bool RemoveAcceleratorAt(int index) OVERRIDE;
  bool GetAccelerator(int command_id, int& key_code, bool& shift_pressed,
                      bool& ctrl_pressed, bool& alt_pressed) OVERRIDE;
  // Fills the arguments only when it returns true.
  bool GetAcceleratorAt(int index, int& key_code, bool& shift_pressed,
                        bool& ctrl_pressed, bool& alt_pressed) OVERRIDE;

 private:
  // One entry of the menu. The defaults describe a visible, enabled, unchecked item without an
  // accelerator, and MakeItem overrides just the type, command, label, group and sub-menu.
  struct Item {
    MenuItemType type = MENUITEMTYPE_NONE;
    int command_id = -1;
    CefString label;
    // Tells which radio items exclude each other; SetCheckedAt compares it among radio items only.
    int group_id = -1;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    // While false, the four key fields below have no meaning and may hold the values of a removed
    // accelerator.
    bool has_accelerator = false;
    int key_code = 0;
    bool shift = false, ctrl = false, alt = false;
    // Set for MENUITEMTYPE_SUBMENU and null otherwise. Copies of an Item share the model and do
    // not clone it.
    CefRefPtr<MenuModelImpl> submenu;
  };

  // Null when |index| is out of range. The pointer is valid until |items_| next grows or shrinks.
  Item* At(int index);
  bool Insert(int index, Item item);
  Item MakeItem(MenuItemType type, int command_id, const CefString& label,
                int group_id = -1);

  // The order is the menu's order, and an item's index is its position here, so an insertion or
  // removal shifts the indexes behind it.
  std::vector<Item> items_;  // TID_UI only.
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(MenuModelImpl);
};

// Where and on what a menu opens.
struct ContextMenuTarget {
  int x = 0;
  int y = 0;
  // A set of bits: a click in a sub-frame adds CM_TYPEFLAG_FRAME to the page bit and does not
  // replace it.
  int type_flags = CM_TYPEFLAG_PAGE;
  // Held as text, so a navigation while the menu is open does not change what the parameters
  // report.
  std::string page_url;
  std::string frame_url;
};

// What handlers are told about the click. Position, type flags and the two URLs come from the
// target; the other getters return constants, which describe a plain page with no link, image,
// selection or editable field under the pointer.
class ContextMenuParamsImpl : public CefContextMenuParams {
 public:
  explicit ContextMenuParamsImpl(const ContextMenuTarget& target);

  // CefContextMenuParams methods.
  int GetXCoord() OVERRIDE { return target_.x; }
  int GetYCoord() OVERRIDE { return target_.y; }
  TypeFlags GetTypeFlags() OVERRIDE {
    // The bits are combined in an int, so they are cast back to the enum that the CEF interface
    // returns.
    return static_cast<TypeFlags>(target_.type_flags);
  }
  CefString GetLinkUrl() OVERRIDE { return CefString(); }
  CefString GetUnfilteredLinkUrl() OVERRIDE { return CefString(); }
  CefString GetSourceUrl() OVERRIDE { return CefString(); }
  bool HasImageContents() OVERRIDE { return false; }
  CefString GetPageUrl() OVERRIDE { return CefString(target_.page_url); }
  CefString GetFrameUrl() OVERRIDE { return CefString(target_.frame_url); }
  CefString GetFrameCharset() OVERRIDE { return CefString("UTF-8"); }
  MediaType GetMediaType() OVERRIDE { return CM_MEDIATYPE_NONE; }
  MediaStateFlags GetMediaStateFlags() OVERRIDE { return CM_MEDIAFLAG_NONE; }
  CefString GetSelectionText() OVERRIDE { return CefString(); }
  CefString GetMisspelledWord() OVERRIDE { return CefString(); }
  // |suggestions| is left as it was; false says there are none.
  bool GetDictionarySuggestions(std::vector<CefString>& suggestions) OVERRIDE {
    return false;
  }
  bool IsEditable() OVERRIDE { return false; }
  bool IsSpellCheckEnabled() OVERRIDE { return false; }
  EditStateFlags GetEditStateFlags() OVERRIDE { return CM_EDITFLAG_NONE; }
  bool IsCustomMenu() OVERRIDE { return false; }
  bool IsPepperMenu() OVERRIDE { return false; }

 private:
  // Const, so the handler reads the same values before the menu, while it runs and when a command
  // is chosen.
  const ContextMenuTarget target_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(ContextMenuParamsImpl);
};

}  // namespace engine

#endif  // CEF_LIBCEF_INPUT_CONTEXT_MENU_H_
