#ifndef CEF_INCLUDE_CEF_MENU_MODEL_H_
#define CEF_INCLUDE_CEF_MENU_MODEL_H_
#pragma once

#include "include/cef_base.h"

class CefMenuModel : public virtual CefBase {
 public:
  typedef cef_menu_item_type_t MenuItemType;

  virtual bool Clear() = 0;

  virtual int GetCount() = 0;

  virtual bool AddSeparator() = 0;

  virtual bool AddItem(int command_id, const CefString& label) = 0;

  virtual bool AddCheckItem(int command_id, const CefString& label) = 0;

  virtual bool AddRadioItem(int command_id,
                            const CefString& label,
                            int group_id) = 0;

  virtual CefRefPtr<CefMenuModel> AddSubMenu(int command_id,
                                             const CefString& label) = 0;

  virtual bool InsertSeparatorAt(int index) = 0;

  virtual bool InsertItemAt(int index,
                            int command_id,
                            const CefString& label) = 0;

  virtual bool InsertCheckItemAt(int index,
                                 int command_id,
                                 const CefString& label) = 0;

  virtual bool InsertRadioItemAt(int index,
                                 int command_id,
                                 const CefString& label,
                                 int group_id) = 0;

  virtual CefRefPtr<CefMenuModel> InsertSubMenuAt(int index,
                                                  int command_id,
                                                  const CefString& label) = 0;

  virtual bool Remove(int command_id) = 0;

  virtual bool RemoveAt(int index) = 0;

  virtual int GetIndexOf(int command_id) = 0;

  virtual int GetCommandIdAt(int index) = 0;

  virtual bool SetCommandIdAt(int index, int command_id) = 0;

  ///
  // Returns the label for the item with |command_id|. Returns an empty
  // string if not found.
  ///
  virtual CefString GetLabel(int command_id) = 0;

  ///
  // Returns the label for the item at |index|. Returns an empty string
  // if not found.
  ///
  virtual CefString GetLabelAt(int index) = 0;

  ///
  // Sets the label for the item with |command_id|. Returns true on
  // success.
  ///
  virtual bool SetLabel(int command_id, const CefString& label) = 0;

  ///
  // Sets the label for the item at |index|. Returns true on success.
  ///
  virtual bool SetLabelAt(int index, const CefString& label) = 0;

  ///
  // Returns the item type for the item with |command_id|.
  ///
  virtual MenuItemType GetType(int command_id) = 0;

  ///
  // Returns the item type for the item at |index|.
  ///
  virtual MenuItemType GetTypeAt(int index) = 0;

  ///
  // Returns the group id for the item with |command_id|. Returns -1 if
  // invalid.
  ///
  virtual int GetGroupId(int command_id) = 0;

  ///
  // Returns the group id for the item at |index|. Returns -1 if
  // invalid.
  ///
  virtual int GetGroupIdAt(int index) = 0;

  ///
  // Sets the group id for the item with |command_id|. Returns true on
  // success.
  ///
  virtual bool SetGroupId(int command_id, int group_id) = 0;

  ///
  // Sets the group id for the item at |index|. Returns true on success.
  ///
  virtual bool SetGroupIdAt(int index, int group_id) = 0;

  ///
  // Returns the submenu for the item with |command_id|.
  ///
  virtual CefRefPtr<CefMenuModel> GetSubMenu(int command_id) = 0;

  ///
  // Returns the submenu for the item at |index|.
  ///
  virtual CefRefPtr<CefMenuModel> GetSubMenuAt(int index) = 0;

  virtual bool IsVisible(int command_id) = 0;

  virtual bool IsVisibleAt(int index) = 0;

  ///
  // Change the visibility of the item with |command_id|. Returns true
  // on success.
  ///
  virtual bool SetVisible(int command_id, bool visible) = 0;

  ///
  // Change the visibility of the item at |index|. Returns true on
  // success.
  ///
  virtual bool SetVisibleAt(int index, bool visible) = 0;

  virtual bool IsEnabled(int command_id) = 0;

  virtual bool IsEnabledAt(int index) = 0;

  ///
  // Change the enabled status of the item with |command_id|. Returns
  // true on success.
  ///
  virtual bool SetEnabled(int command_id, bool enabled) = 0;

  ///
  // Change the enabled status of the item at |index|. Returns true on
  // success.
  ///
  virtual bool SetEnabledAt(int index, bool enabled) = 0;

  virtual bool IsChecked(int command_id) = 0;

  virtual bool IsCheckedAt(int index) = 0;

  virtual bool SetChecked(int command_id, bool checked) = 0;

  virtual bool SetCheckedAt(int index, bool checked) = 0;

  virtual bool HasAccelerator(int command_id) = 0;

  virtual bool HasAcceleratorAt(int index) = 0;

  virtual bool SetAccelerator(int command_id,
                              int key_code,
                              bool shift_pressed,
                              bool ctrl_pressed,
                              bool alt_pressed) = 0;

  virtual bool SetAcceleratorAt(int index,
                                int key_code,
                                bool shift_pressed,
                                bool ctrl_pressed,
                                bool alt_pressed) = 0;

  ///
  // Remove the keyboard accelerator for the item with |command_id|.
  // Returns true on success.
  ///
  virtual bool RemoveAccelerator(int command_id) = 0;

  ///
  // Remove the keyboard accelerator for the item at |index|. Returns
  // true on success.
  ///
  virtual bool RemoveAcceleratorAt(int index) = 0;

  ///
  // Retrieves the keyboard accelerator for the item with |command_id|.
  // Returns true if found.
  ///
  virtual bool GetAccelerator(int command_id,
                              int& key_code,
                              bool& shift_pressed,
                              bool& ctrl_pressed,
                              bool& alt_pressed) = 0;

  ///
  // Retrieves the keyboard accelerator for the item at |index|. Returns
  // true if found.
  ///
  virtual bool GetAcceleratorAt(int index,
                                int& key_code,
                                bool& shift_pressed,
                                bool& ctrl_pressed,
                                bool& alt_pressed) = 0;
};

#endif
