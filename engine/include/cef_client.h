/*
 * Defines the object through which an application serves its browsers. Each getter hands out the
 * handler for one area, such as loading or display, and returns NULL by default, so an application
 * overrides only those it needs. One class can implement several handler interfaces and return
 * itself from their getters. Messages from other processes come directly to the client instead of
 * through a handler.
 */
#ifndef CEF_INCLUDE_CEF_CLIENT_H_
#define CEF_INCLUDE_CEF_CLIENT_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_context_menu_handler.h"
#include "include/cef_dialog_handler.h"
#include "include/cef_display_handler.h"
#include "include/cef_download_handler.h"
#include "include/cef_drag_handler.h"
#include "include/cef_find_handler.h"
#include "include/cef_focus_handler.h"
#include "include/cef_geolocation_handler.h"
#include "include/cef_jsdialog_handler.h"
#include "include/cef_keyboard_handler.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_load_handler.h"
#include "include/cef_process_message.h"
#include "include/cef_render_handler.h"
#include "include/cef_request_handler.h"

/* One client can serve several browsers, so state kept in it is shared unless separated by
   browser. A getter may be called more than once and should return the same handler each time. */
class CefClient : public virtual CefBase {
 public:
  virtual CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() {
    return NULL;
  }

  virtual CefRefPtr<CefDialogHandler> GetDialogHandler() { return NULL; }

  virtual CefRefPtr<CefDisplayHandler> GetDisplayHandler() { return NULL; }

  virtual CefRefPtr<CefDownloadHandler> GetDownloadHandler() { return NULL; }

  virtual CefRefPtr<CefDragHandler> GetDragHandler() { return NULL; }

  virtual CefRefPtr<CefFindHandler> GetFindHandler() { return NULL; }

  virtual CefRefPtr<CefFocusHandler> GetFocusHandler() { return NULL; }

  virtual CefRefPtr<CefGeolocationHandler> GetGeolocationHandler() {
    return NULL;
  }

  virtual CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() { return NULL; }

  virtual CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() { return NULL; }

  virtual CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() { return NULL; }

  virtual CefRefPtr<CefLoadHandler> GetLoadHandler() { return NULL; }

  /* Needed for windowless rendering, where the handler supplies the view size and receives the
     pixels. */
  virtual CefRefPtr<CefRenderHandler> GetRenderHandler() { return NULL; }

  virtual CefRefPtr<CefRequestHandler> GetRequestHandler() { return NULL; }

  /* Return true when the message was handled; the default reports that it was not. source_process
     tells which side sent it. */
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                        CefProcessId source_process,
                                        CefRefPtr<CefProcessMessage> message) {
    return false;
  }
};

#endif
