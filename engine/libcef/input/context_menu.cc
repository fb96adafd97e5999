// The context menu of a right click: CEF's page menu, the handler's chance
// to change it (OnBeforeContextMenu) and to show it itself
// (RunContextMenu), the command chosen (OnContextMenuCommand, else the
// engine runs it) and the end (OnContextMenuDismissed). A handler that
// declines leaves the menu to the engine, which has no menu to show: it
// notes the menu it would have shown and dismisses it.
#include "libcef/input/context_menu.h"

#include <mutex>

#include "libcef/api/required_args.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/browser/browser_log.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

// Each counter goes to the |live_| member of the objects of one class, handed over by the
// constructor, so all objects of that class share it.
LiveCounter g_menu_model_counter("CefMenuModel");
LiveCounter g_menu_params_counter("CefContextMenuParams");
LiveCounter g_menu_callback_counter("CefRunContextMenuCallback");

}  // namespace

// ---------------------------------------------------------------------------
// The model.

MenuModelImpl::MenuModelImpl() : live_(g_menu_model_counter) {}

// |target_| is a copy, so the parameters keep their values after the caller's |target| is gone.
ContextMenuParamsImpl::ContextMenuParamsImpl(const ContextMenuTarget& target)
    : target_(target), live_(g_menu_params_counter) {}

// Fields not set here keep the defaults of Item: visible, enabled, unchecked and without an
// accelerator. |group_id| is -1 unless the caller passes one, as InsertRadioItemAt does.
MenuModelImpl::Item MenuModelImpl::MakeItem(MenuItemType type, int command_id,
                                            const CefString& label,
                                            int group_id) {
  Item item;
  item.type = type;
  item.command_id = command_id;
  item.label = label;
  item.group_id = group_id;
  // A sub-menu item gets its empty model at once, so InsertSubMenuAt has something to hand back
  // for filling. For the other types |submenu| stays null.
  if (type == MENUITEMTYPE_SUBMENU)
    item.submenu = new MenuModelImpl();
  return item;
}

// The bounds check behind the ...At methods. Null for an index outside the list, including the -1
// that GetIndexOf returns for an unknown command. The pointer aims into |items_|, so it must not
// be kept across an insertion, a removal or Clear.
MenuModelImpl::Item* MenuModelImpl::At(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size()))
    return nullptr;
  return &items_[index];
}

// Accepts one index more than At does: with 3 items, 3 appends and 4 fails. The Add methods rely
// on this when they pass GetCount().
bool MenuModelImpl::Insert(int index, Item item) {
  if (index < 0 || index > static_cast<int>(items_.size()))
    return false;
  items_.insert(items_.begin() + index, item);
  return true;
}

// Covers this model alone: a sub-menu item shows its label, not its contents. Labels keep their
// '&' marks, so a disabled Back item reads "[&Back]".
std::string MenuModelImpl::Describe() {
  std::string line;
  for (const Item& item : items_) {
    // Skipped before the comma is added, so a hidden item leaves no empty place in the line.
    if (!item.visible)
      continue;
    if (!line.empty())
      line += ", ";
    std::string label =
        item.type == MENUITEMTYPE_SEPARATOR ? "-" : item.label.ToString();
    line += item.enabled ? label : "[" + label + "]";
  }
  return line;
}

// Drops the model's references to its sub-menus; one that a handler still holds lives on, detached
// from this menu.
bool MenuModelImpl::Clear() {
  items_.clear();
  return true;
}

// Counts separators and hidden items too, but not the items inside sub-menus.
int MenuModelImpl::GetCount() { return static_cast<int>(items_.size()); }

bool MenuModelImpl::AddSeparator() {
  return InsertSeparatorAt(GetCount());
}

// Like the other Add methods, an insertion at the end. The label is checked here and again in
// InsertItemAt, which handlers can also call directly.
bool MenuModelImpl::AddItem(int command_id, const CefString& label) {
  if (engine::AnyMissing(label))
    return false;
  return InsertItemAt(GetCount(), command_id, label);
}

bool MenuModelImpl::AddCheckItem(int command_id, const CefString& label) {
  if (engine::AnyMissing(label))
    return false;
  return InsertCheckItemAt(GetCount(), command_id, label);
}

bool MenuModelImpl::AddRadioItem(int command_id, const CefString& label,
                                 int group_id) {
  if (engine::AnyMissing(label))
    return false;
  return InsertRadioItemAt(GetCount(), command_id, label, group_id);
}

// The result is the new item's own, still empty model; items added to it appear under this entry.
// Null when the label is refused.
CefRefPtr<CefMenuModel> MenuModelImpl::AddSubMenu(int command_id,
                                                  const CefString& label) {
  if (engine::AnyMissing(label))
    return nullptr;
  return InsertSubMenuAt(GetCount(), command_id, label);
}

// A separator carries command -1 and an empty label. GetIndexOf passes over it by type, so it can
// be reached by index but not by command.
bool MenuModelImpl::InsertSeparatorAt(int index) {
  return Insert(index, MakeItem(MENUITEMTYPE_SEPARATOR, -1, CefString()));
}

bool MenuModelImpl::InsertItemAt(int index, int command_id,
                                 const CefString& label) {
  if (engine::AnyMissing(label))
    return false;
  return Insert(index, MakeItem(MENUITEMTYPE_COMMAND, command_id, label));
}

bool MenuModelImpl::InsertCheckItemAt(int index, int command_id,
                                      const CefString& label) {
  if (engine::AnyMissing(label))
    return false;
  return Insert(index, MakeItem(MENUITEMTYPE_CHECK, command_id, label));
}

bool MenuModelImpl::InsertRadioItemAt(int index, int command_id,
                                      const CefString& label, int group_id) {
  if (engine::AnyMissing(label))
    return false;
  return Insert(index,
                MakeItem(MENUITEMTYPE_RADIO, command_id, label, group_id));
}

// Returns the model to fill, or null when the label is refused or |index| is out of range.
CefRefPtr<CefMenuModel> MenuModelImpl::InsertSubMenuAt(
    int index, int command_id, const CefString& label) {
  if (engine::AnyMissing(label))
    return nullptr;
  Item item = MakeItem(MENUITEMTYPE_SUBMENU, command_id, label);
  // Taken before the insertion, which stores a copy of |item|. Both refer to the same model, so
  // what the caller adds later shows up in the stored item.
  CefRefPtr<CefMenuModel> submenu = item.submenu.get();
  return Insert(index, item) ? submenu : NULL;
}

// Removes the first item with this command and no later duplicate. An unknown command gives index
// -1, which RemoveAt turns into false.
bool MenuModelImpl::Remove(int command_id) {
  return RemoveAt(GetIndexOf(command_id));
}

bool MenuModelImpl::RemoveAt(int index) {
  if (!At(index))
    return false;
  items_.erase(items_.begin() + index);
  return true;
}

// The lookup behind the methods that take a command. Commands need not be unique: the lowest index
// wins, and later duplicates are reached by index. Sub-menus are not searched.
int MenuModelImpl::GetIndexOf(int command_id) {
  for (size_t i = 0; i < items_.size(); ++i) {
    // Separators hold -1 as their command by default; without the type test, a lookup of -1 would
    // find one.
    if (items_[i].command_id == command_id &&
        items_[i].type != MENUITEMTYPE_SEPARATOR)
      return static_cast<int>(i);
  }
  return -1;
}

// -1 can mean a bad index or a separator; GetTypeAt tells them apart, with MENUITEMTYPE_NONE for
// the bad index.
int MenuModelImpl::GetCommandIdAt(int index) {
  Item* item = At(index);
  return item ? item->command_id : -1;
}

// Changes what later lookups by command find. A command already used by an earlier item is
// accepted, but GetIndexOf then still returns the earlier one.
bool MenuModelImpl::SetCommandIdAt(int index, int command_id) {
  Item* item = At(index);
  if (!item)
    return false;
  item->command_id = command_id;
  return true;
}

CefString MenuModelImpl::GetLabel(int command_id) {
  return GetLabelAt(GetIndexOf(command_id));
}

CefString MenuModelImpl::GetLabelAt(int index) {
  Item* item = At(index);
  return item ? item->label : CefString();
}

bool MenuModelImpl::SetLabel(int command_id, const CefString& label) {
  if (engine::AnyMissing(label))
    return false;
  return SetLabelAt(GetIndexOf(command_id), label);
}

bool MenuModelImpl::SetLabelAt(int index, const CefString& label) {
  if (engine::AnyMissing(label))
    return false;
  Item* item = At(index);
  if (!item)
    return false;
  item->label = label;
  return true;
}

CefMenuModel::MenuItemType MenuModelImpl::GetType(int command_id) {
  return GetTypeAt(GetIndexOf(command_id));
}

// MENUITEMTYPE_NONE stands for "no such item": the insertion methods never create an item of that
// type.
CefMenuModel::MenuItemType MenuModelImpl::GetTypeAt(int index) {
  Item* item = At(index);
  return item ? item->type : MENUITEMTYPE_NONE;
}

int MenuModelImpl::GetGroupId(int command_id) {
  return GetGroupIdAt(GetIndexOf(command_id));
}

// -1 for a missing item, and also for an item that was never given a group.
int MenuModelImpl::GetGroupIdAt(int index) {
  Item* item = At(index);
  return item ? item->group_id : -1;
}

bool MenuModelImpl::SetGroupId(int command_id, int group_id) {
  return SetGroupIdAt(GetIndexOf(command_id), group_id);
}

bool MenuModelImpl::SetGroupIdAt(int index, int group_id) {
  Item* item = At(index);
  if (!item)
    return false;
  item->group_id = group_id;
  return true;
}

CefRefPtr<CefMenuModel> MenuModelImpl::GetSubMenu(int command_id) {
  return GetSubMenuAt(GetIndexOf(command_id));
}

// Null for a bad index as well as for an item that is not a sub-menu.
CefRefPtr<CefMenuModel> MenuModelImpl::GetSubMenuAt(int index) {
  Item* item = At(index);
  return item ? item->submenu.get() : NULL;
}

bool MenuModelImpl::IsVisible(int command_id) {
  return IsVisibleAt(GetIndexOf(command_id));
}

// A missing item reads as hidden; IsEnabledAt and IsCheckedAt likewise answer false for it.
bool MenuModelImpl::IsVisibleAt(int index) {
  Item* item = At(index);
  return item && item->visible;
}

bool MenuModelImpl::SetVisible(int command_id, bool visible) {
  return SetVisibleAt(GetIndexOf(command_id), visible);
}

// The item keeps its index and still counts in GetCount(); Describe leaves it out.
bool MenuModelImpl::SetVisibleAt(int index, bool visible) {
  Item* item = At(index);
  if (!item)
    return false;
  item->visible = visible;
  return true;
}

bool MenuModelImpl::IsEnabled(int command_id) {
  return IsEnabledAt(GetIndexOf(command_id));
}

bool MenuModelImpl::IsEnabledAt(int index) {
  Item* item = At(index);
  return item && item->enabled;
}

bool MenuModelImpl::SetEnabled(int command_id, bool enabled) {
  return SetEnabledAt(GetIndexOf(command_id), enabled);
}

bool MenuModelImpl::SetEnabledAt(int index, bool enabled) {
  Item* item = At(index);
  if (!item)
    return false;
  item->enabled = enabled;
  return true;
}

bool MenuModelImpl::IsChecked(int command_id) {
  return IsCheckedAt(GetIndexOf(command_id));
}

bool MenuModelImpl::IsCheckedAt(int index) {
  Item* item = At(index);
  return item && item->checked;
}

bool MenuModelImpl::SetChecked(int command_id, bool checked) {
  return SetCheckedAt(GetIndexOf(command_id), checked);
}

// Checking a radio item unchecks the others of its group.
bool MenuModelImpl::SetCheckedAt(int index, bool checked) {
  // Commands, separators and sub-menus cannot be checked, so the call fails for them and leaves
  // the model as it was.
  Item* item = At(index);
  if (!item || (item->type != MENUITEMTYPE_CHECK &&
                item->type != MENUITEMTYPE_RADIO))
    return false;
  if (checked && item->type == MENUITEMTYPE_RADIO) {
    // This clears the item itself too, and the line after the loop sets it again. With radio items
    // A and B in group 1 and C in group 2, checking B clears A and B, then sets B; C is untouched.
    // Unchecking skips the loop, so a group may end with none checked.
    for (Item& other : items_) {
      if (other.type == MENUITEMTYPE_RADIO && other.group_id == item->group_id)
        other.checked = false;
    }
  }
  item->checked = checked;
  return true;
}

bool MenuModelImpl::HasAccelerator(int command_id) {
  return HasAcceleratorAt(GetIndexOf(command_id));
}

bool MenuModelImpl::HasAcceleratorAt(int index) {
  Item* item = At(index);
  return item && item->has_accelerator;
}

bool MenuModelImpl::SetAccelerator(int command_id, int key_code,
                                   bool shift_pressed, bool ctrl_pressed,
                                   bool alt_pressed) {
  return SetAcceleratorAt(GetIndexOf(command_id), key_code, shift_pressed,
                          ctrl_pressed, alt_pressed);
}

bool MenuModelImpl::SetAcceleratorAt(int index, int key_code,
                                     bool shift_pressed, bool ctrl_pressed,
                                     bool alt_pressed) {
  Item* item = At(index);
  if (!item)
    return false;
  // The flag makes the key fields count: GetAcceleratorAt reads them only while it is set. Setting
  // a second accelerator replaces the first.
  item->has_accelerator = true;
  item->key_code = key_code;
  item->shift = shift_pressed;
  item->ctrl = ctrl_pressed;
  item->alt = alt_pressed;
  return true;
}

bool MenuModelImpl::RemoveAccelerator(int command_id) {
  return RemoveAcceleratorAt(GetIndexOf(command_id));
}

// False also when the item has no accelerator. Only the flag is cleared; the old key values stay
// in the item unread.
bool MenuModelImpl::RemoveAcceleratorAt(int index) {
  Item* item = At(index);
  if (!item || !item->has_accelerator)
    return false;
  item->has_accelerator = false;
  return true;
}

bool MenuModelImpl::GetAccelerator(int command_id, int& key_code,
                                   bool& shift_pressed, bool& ctrl_pressed,
                                   bool& alt_pressed) {
  return GetAcceleratorAt(GetIndexOf(command_id), key_code, shift_pressed,
                          ctrl_pressed, alt_pressed);
}

// On false the output arguments are left as the caller had them, so the result must be checked
// before they are used.
bool MenuModelImpl::GetAcceleratorAt(int index, int& key_code,
                                     bool& shift_pressed, bool& ctrl_pressed,
                                     bool& alt_pressed) {
  Item* item = At(index);
  if (!item || !item->has_accelerator)
    return false;
  key_code = item->key_code;
  shift_pressed = item->shift;
  ctrl_pressed = item->ctrl;
  alt_pressed = item->alt;
  return true;
}

// ---------------------------------------------------------------------------
// Running a menu.

namespace {

// Guards |g_menu_log|, both the pointer and the list, in LogDefaultMenu and DefaultContextMenus.
Lock g_menu_log_lock;
// Null until the engine first notes a menu, which DefaultContextMenus reports as an empty list.
std::vector<std::string>* g_menu_log = nullptr;

void LogDefaultMenu(const std::string& entry) {
  std::lock_guard<Lock> guard(g_menu_log_lock);
  if (!g_menu_log)
    g_menu_log = new std::vector<std::string>;
  AppendToLog(g_menu_log, entry);
}

}  // namespace

// The handler's way to end a menu it shows. Runs once; released unrun, it
// cancels the menu.
class RunContextMenuCallbackImpl : public CefRunContextMenuCallback {
 public:
  RunContextMenuCallbackImpl(CefRefPtr<BrowserImpl> browser,
                             CefRefPtr<CefFrame> frame,
                             CefRefPtr<CefContextMenuParams> params)
      : browser_(browser),
        frame_(frame),
        params_(params),
        live_(g_menu_callback_counter) {}
  // Covers a handler that took the menu and dropped the callback without answering: the last
  // release still ends the menu. After Continue or Cancel, |done_| makes this a no-op. The members
  // are still alive while a destructor body runs, so Finish can read them.
  ~RunContextMenuCallbackImpl() { Finish(-1, EVENTFLAG_NONE); }

  // CefRunContextMenuCallback methods. Any thread.
  void Continue(int command_id, cef_event_flags_t event_flags) OVERRIDE {
    Finish(command_id, event_flags);
  }
  void Cancel() OVERRIDE { Finish(-1, EVENTFLAG_NONE); }

 private:
  // All three ways to end the menu meet here, and the first wins: Continue on one thread and
  // Cancel on another lead to one ContextMenuClosed. The lock covers just the flag and is released
  // before the task is posted.
  void Finish(int command_id, cef_event_flags_t flags) {
    {
      std::lock_guard<Lock> guard(lock_);
      if (done_)
        return;
      done_ = true;
    }
    // The task captures these copies and not |this|: when Finish is called from the destructor,
    // the object is gone by the time a posted task runs. The copied references keep browser, frame
    // and parameters alive until then.
    CefRefPtr<BrowserImpl> browser = browser_;
    CefRefPtr<CefFrame> frame = frame_;
    CefRefPtr<CefContextMenuParams> params = params_;
    PostClosure(TID_UI, [browser, frame, params, command_id, flags] {
      browser->ContextMenuClosed(frame, params, command_id, flags);
    });
  }

  const CefRefPtr<BrowserImpl> browser_;
  const CefRefPtr<CefFrame> frame_;
  const CefRefPtr<CefContextMenuParams> params_;
  Lock lock_;  // Guards |done_|: any thread may answer.
  bool done_ = false;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(RunContextMenuCallbackImpl);
};

void BrowserImpl::ShowContextMenu(CefRefPtr<FrameImpl> frame, int x, int y) {
  // No new menu once destruction has begun. ContextMenuClosed is more lenient and gives up at
  // kCompleted, so a menu already open can still be ended while the browser closes.
  if (destruction_state_ != kNone || !frame.get())
    return;
  CefRefPtr<CefContextMenuHandler> handler =
      client_.get() ? client_->GetContextMenuHandler() : NULL;
  ContextMenuTarget target;
  target.x = x;
  target.y = y;
  // The page URL comes from the main frame and the frame URL from the clicked one; they differ for
  // a click inside a sub-frame.
  target.page_url = main_frame_->url();
  target.frame_url = frame->url();
  if (!frame->IsMain())
    target.type_flags |= CM_TYPEFLAG_FRAME;
  CefRefPtr<CefContextMenuParams> params = new ContextMenuParamsImpl(target);

  // The menu CEF builds for a page.
  CefRefPtr<MenuModelImpl> model = new MenuModelImpl();
  model->AddItem(MENU_ID_BACK, "&Back");
  // SetEnabled finds the item by its command, so it must follow the AddItem of the same command.
  model->SetEnabled(MENU_ID_BACK, CanGoBack());
  model->AddItem(MENU_ID_FORWARD, "&Forward");
  model->SetEnabled(MENU_ID_FORWARD, CanGoForward());
  model->AddSeparator();
  model->AddItem(MENU_ID_PRINT, "&Print...");
  model->AddItem(MENU_ID_VIEW_SOURCE, "View s&ource");

  // The handler edits |model| in place; the steps below see its changes.
  if (handler.get())
    handler->OnBeforeContextMenu(this, frame.get(), params, model.get());
  // Only an emptied model stops here, without RunContextMenu or OnContextMenuDismissed. A model
  // whose items are all hidden has a count above 0 and goes on.
  if (model->GetCount() == 0)
    return;  // Nothing left to show.

  // Created even without a handler, so that the engine's own path ends through the same code as a
  // handler's.
  CefRefPtr<CefRunContextMenuCallback> callback =
      new RunContextMenuCallbackImpl(this, frame.get(), params);
  if (handler.get() &&
      handler->RunContextMenu(this, frame.get(), params, model.get(),
                              callback)) {
    return;  // The handler answers through |callback|, now or later.
  }
  // An untouched menu opened at 10,20 with no history is noted as "10,20: [&Back], [&Forward], -,
  // &Print..., View s&ource".
  LogDefaultMenu(std::to_string(x) + "," + std::to_string(y) + ": " +
                 model->Describe());
  // Leads to ContextMenuClosed with command -1, so the handler still hears OnContextMenuDismissed.
  // If the handler kept the callback although it declined, its later answer is ignored.
  callback->Cancel();  // Nobody picks from the engine's menu.
}

// Reached through the task that Finish posts. A |command_id| of -1 means cancelled: the command
// step is skipped and only the dismissal is reported.
void BrowserImpl::ContextMenuClosed(CefRefPtr<CefFrame> frame,
                                    CefRefPtr<CefContextMenuParams> params,
                                    int command_id,
                                    cef_event_flags_t event_flags) {
  if (destruction_state_ == kCompleted)
    return;
  // Asked for again and not carried over from ShowContextMenu, since a handler may answer long
  // after the menu opened.
  CefRefPtr<CefContextMenuHandler> handler =
      client_.get() ? client_->GetContextMenuHandler() : NULL;
  if (command_id != -1) {
    // Without a handler this is false, so the engine runs the command itself.
    bool handled = handler.get() &&
                   handler->OnContextMenuCommand(this, frame, params,
                                                 command_id, event_flags);
    if (!handled) {
      // History, loading and printing act on the browser; source view and editing act on the frame
      // that was clicked. The list is longer than the default menu, so a handler can add, say,
      // MENU_ID_RELOAD and leave the work to the engine.
      switch (command_id) {
        case MENU_ID_BACK: GoBack(); break;
        case MENU_ID_FORWARD: GoForward(); break;
        case MENU_ID_RELOAD: Reload(); break;
        case MENU_ID_RELOAD_NOCACHE: ReloadIgnoreCache(); break;
        case MENU_ID_STOPLOAD: StopLoad(); break;
        case MENU_ID_PRINT: Print(); break;
        case MENU_ID_VIEW_SOURCE: frame->ViewSource(); break;
        case MENU_ID_UNDO: frame->Undo(); break;
        case MENU_ID_REDO: frame->Redo(); break;
        case MENU_ID_CUT: frame->Cut(); break;
        case MENU_ID_COPY: frame->Copy(); break;
        case MENU_ID_PASTE: frame->Paste(); break;
        case MENU_ID_DELETE: frame->Delete(); break;
        case MENU_ID_SELECT_ALL: frame->SelectAll(); break;
        default: break;  // A host's own command: nothing for the engine.
      }
    }
  }
  // Comes last, after the command has been handed out, and also after a cancelled menu.
  if (handler.get())
    handler->OnContextMenuDismissed(this, frame);
}

// Returns a copy made under the lock, so the caller can go through it while further menus are
// noted.
std::vector<std::string> DefaultContextMenus() {
  std::lock_guard<Lock> guard(g_menu_log_lock);
  return g_menu_log ? *g_menu_log : std::vector<std::string>();
}

}  // namespace engine
