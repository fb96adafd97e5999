/*
 * Declares the interfaces for controlling a browser. CefBrowser covers navigation, frames and
 * messages between processes, and its GetHost leads to CefBrowserHost, which covers the window,
 * dialogs, printing, input and drag and drop; GetBrowser leads back. Results that take time arrive
 * through the callback and visitor interfaces, which the application implements. The classes are
 * purely abstract apart from the static creation functions, and their objects are held by counted
 * references.
 */
#ifndef CEF_INCLUDE_CEF_BROWSER_H_
#define CEF_INCLUDE_CEF_BROWSER_H_
#pragma once

#include <vector>

#include "include/cef_base.h"
#include "include/cef_drag_data.h"
#include "include/cef_frame.h"
#include "include/cef_navigation_entry.h"
#include "include/cef_process_message.h"
#include "include/cef_request_context.h"

/* Declared without their headers because only references to them are needed here; CefBrowserHost
   is defined further down. */
class CefBrowserHost;
class CefClient;

class CefBrowser : public virtual CefBase {
 public:
  /* Meant for the browser process; the host is not available to code in a render process. */
  virtual CefRefPtr<CefBrowserHost> GetHost() = 0;

  /* Ask this before GoBack, for example to enable a button. */
  virtual bool CanGoBack() = 0;

  virtual void GoBack() = 0;

  virtual bool CanGoForward() = 0;

  virtual void GoForward() = 0;

  virtual bool IsLoading() = 0;

  virtual void Reload() = 0;

  /* Fetches the page again without using cached data, unlike Reload. */
  virtual void ReloadIgnoreCache() = 0;

  virtual void StopLoad() = 0;

  virtual int GetIdentifier() = 0;

  /* Use this instead of comparing pointers, as two objects can stand for the same browser. */
  virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;

  virtual bool IsPopup() = 0;

  virtual bool HasDocument() = 0;

  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;

  /* The focused frame can be a subframe, so it need not equal GetMainFrame. */
  virtual CefRefPtr<CefFrame> GetFocusedFrame() = 0;

  /* Can return NULL, as a frame may have gone since its identifier was obtained. The overload
     below looks up by name instead. */
  virtual CefRefPtr<CefFrame> GetFrame(int64 identifier) = 0;

  virtual CefRefPtr<CefFrame> GetFrame(const CefString& name) = 0;

  virtual size_t GetFrameCount() = 0;

  /* Fills the caller's vector instead of returning one. The identifiers can be passed to GetFrame
     one at a time. */
  virtual void GetFrameIdentifiers(std::vector<int64>& identifiers) = 0;

  virtual void GetFrameNames(std::vector<CefString>& names) = 0;

  /* target_process names the receiving side. On the browser side the message arrives at
     CefClient::OnProcessMessageReceived. */
  virtual bool SendProcessMessage(CefProcessId target_process,
                                  CefRefPtr<CefProcessMessage> message) = 0;
};

/* Receives the outcome of RunFileDialog. An empty file_paths means that the user cancelled, so
   check it before taking the first entry. */
class CefRunFileDialogCallback : public virtual CefBase {
 public:
  virtual void OnFileDialogDismissed(
      int selected_accept_filter,
      const std::vector<CefString>& file_paths) = 0;
};

class CefNavigationEntryVisitor : public virtual CefBase {
 public:
  /* Called once per entry, with index running from 0 to total - 1. Return true to go on and false
     to stop. */
  virtual bool Visit(CefRefPtr<CefNavigationEntry> entry,
                     bool current,
                     int index,
                     int total) = 0;
};

class CefPdfPrintCallback : public virtual CefBase {
 public:
  /* Check ok before using the file at path, since printing can fail. */
  virtual void OnPdfPrintFinished(const CefString& path, bool ok) = 0;
};

class CefBrowserHost : public virtual CefBase {
 public:
  typedef cef_drag_operations_mask_t DragOperationsMask;
  typedef cef_file_dialog_mode_t FileDialogMode;
  typedef cef_mouse_button_type_t MouseButtonType;
  typedef cef_paint_element_type_t PaintElementType;

  /*--cef(optional_param=client,optional_param=url,
          optional_param=request_context)--*/
  static bool CreateBrowser(const CefWindowInfo& windowInfo,
                            CefRefPtr<CefClient> client,
                            const CefString& url,
                            const CefBrowserSettings& settings,
                            CefRefPtr<CefRequestContext> request_context);

  /*--cef(optional_param=client,optional_param=url,
          optional_param=request_context)--*/
  static CefRefPtr<CefBrowser> CreateBrowserSync(
      const CefWindowInfo& windowInfo,
      CefRefPtr<CefClient> client,
      const CefString& url,
      const CefBrowserSettings& settings,
      CefRefPtr<CefRequestContext> request_context);

  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;

  /* With false, the page's unload handlers may ask the user and the close can be called off; with
     true it goes ahead regardless. Either way, the browser may still exist when this returns. */
  virtual void CloseBrowser(bool force_close) = 0;

  virtual void SetFocus(bool focus) = 0;

  virtual void SetWindowVisibility(bool visible) = 0;

  /* With windowless rendering there is no browser window of its own behind this handle. */
  virtual CefWindowHandle GetWindowHandle() = 0;

  virtual CefWindowHandle GetOpenerWindowHandle() = 0;

  virtual CefRefPtr<CefClient> GetClient() = 0;

  virtual CefRefPtr<CefRequestContext> GetRequestContext() = 0;

  /* The level is a step on a scale, not a percentage: 0.0 is the normal size and negative values
     are smaller. */
  virtual double GetZoomLevel() = 0;

  virtual void SetZoomLevel(double zoomLevel) = 0;

  /*--cef(optional_param=title,optional_param=default_file_path,
          optional_param=accept_filters,index_param=selected_accept_filter)--*/
  virtual void RunFileDialog(
      FileDialogMode mode,
      const CefString& title,
      const CefString& default_file_path,
      const std::vector<CefString>& accept_filters,
      int selected_accept_filter,
      CefRefPtr<CefRunFileDialogCallback> callback) = 0;

  virtual void StartDownload(const CefString& url) = 0;

  virtual void Print() = 0;

  virtual void PrintToPDF(const CefString& path,
                          const CefPdfPrintSettings& settings,
                          CefRefPtr<CefPdfPrintCallback> callback) = 0;

  /* Starts a search or continues one: findNext is false for the first request and true for moving
     on to the next match. Results go to the client's find handler. */
  virtual void Find(int identifier, const CefString& searchText,
                    bool forward, bool matchCase, bool findNext) = 0;

  /* Ends the search begun by Find; clearSelection decides whether the current match stays
     selected. */
  virtual void StopFinding(bool clearSelection) = 0;

  /*--cef(optional_param=windowInfo,optional_param=client,
          optional_param=settings,optional_param=inspect_element_at)--*/
  virtual void ShowDevTools(const CefWindowInfo& windowInfo,
                            CefRefPtr<CefClient> client,
                            const CefBrowserSettings& settings,
                            const CefPoint& inspect_element_at) = 0;

  virtual void CloseDevTools() = 0;

  /* Entries are handed to the visitor one by one; with current_only set, only the current one is. */
  virtual void GetNavigationEntries(
      CefRefPtr<CefNavigationEntryVisitor> visitor,
      bool current_only) = 0;

  virtual void SetMouseCursorChangeDisabled(bool disabled) = 0;

  virtual bool IsMouseCursorChangeDisabled() = 0;

  virtual void ReplaceMisspelling(const CefString& word) = 0;

  virtual void AddWordToDictionary(const CefString& word) = 0;

  /* Tells whether rendering is windowless. The resize, invalidate and off-screen drag calls below
     serve that mode, in which the application draws the page and forwards events itself. */
  virtual bool IsWindowRenderingDisabled() = 0;

  /* Carries no size: the browser asks the client's render handler for the new one, so that must
     already report it. */
  virtual void WasResized() = 0;

  virtual void WasHidden(bool hidden) = 0;

  virtual void NotifyScreenInfoChanged() = 0;

  /* Asks for a repaint; the pixels arrive later through the render handler. */
  virtual void Invalidate(PaintElementType type) = 0;

  virtual void SendKeyEvent(const CefKeyEvent& event) = 0;

  /* A click takes two calls, one with mouseUp false and one with it true. */
  virtual void SendMouseClickEvent(const CefMouseEvent& event,
                                   MouseButtonType type,
                                   bool mouseUp, int clickCount) = 0;

  /* Set mouseLeave when the pointer leaves the view, so that hover effects end. */
  virtual void SendMouseMoveEvent(const CefMouseEvent& event,
                                  bool mouseLeave) = 0;

  virtual void SendMouseWheelEvent(const CefMouseEvent& event,
                                   int deltaX, int deltaY) = 0;

  virtual void SendFocusEvent(bool setFocus) = 0;

  virtual void SendCaptureLostEvent() = 0;

  virtual void NotifyMoveOrResizeStarted() = 0;

  virtual int GetWindowlessFrameRate() = 0;

  virtual void SetWindowlessFrameRate(int frame_rate) = 0;

  /* This and the two key event methods after it serve text input on macOS. */
  virtual CefTextInputContext GetNSTextInputContext() = 0;

  virtual void HandleKeyEventBeforeTextInputClient(CefEventHandle keyEvent) = 0;

  virtual void HandleKeyEventAfterTextInputClient(CefEventHandle keyEvent) = 0;

  /* Begins a drag over the view. DragTargetDragOver follows as the pointer moves, and then either
     DragTargetDragLeave or DragTargetDrop ends it. */
  virtual void DragTargetDragEnter(CefRefPtr<CefDragData> drag_data,
                                   const CefMouseEvent& event,
                                   DragOperationsMask allowed_ops) = 0;

  virtual void DragTargetDragOver(const CefMouseEvent& event,
                                  DragOperationsMask allowed_ops) = 0;

  virtual void DragTargetDragLeave() = 0;

  virtual void DragTargetDrop(const CefMouseEvent& event) = 0;

  /* For drags that began in this view. Report the end position and the operation here before
     calling DragSourceSystemDragEnded. */
  virtual void DragSourceEndedAt(int x, int y, DragOperationsMask op) = 0;

  virtual void DragSourceSystemDragEnded() = 0;
};

#endif
