// Tasks and the task runners of CEF's named threads.
#ifndef CEF_INCLUDE_CEF_TASK_H_
#define CEF_INCLUDE_CEF_TASK_H_
#pragma once

#include "include/cef_base.h"

typedef cef_thread_id_t CefThreadId;

class CefTask : public virtual CefBase {
 public:
  virtual void Execute() = 0;
};

class CefTaskRunner : public virtual CefBase {
 public:
  // Null when the calling thread is not one that has a CEF task runner.
  static CefRefPtr<CefTaskRunner> GetForCurrentThread();

  static CefRefPtr<CefTaskRunner> GetForThread(CefThreadId threadId);

  virtual bool IsSame(CefRefPtr<CefTaskRunner> that) = 0;

  virtual bool BelongsToCurrentThread() = 0;

  virtual bool BelongsToThread(CefThreadId threadId) = 0;

  // Queues the task and returns without waiting, so true means it was accepted, not that it has
  // run.
  virtual bool PostTask(CefRefPtr<CefTask> task) = 0;

  // The delay is a minimum; a busy thread runs the task later.
  virtual bool PostDelayedTask(CefRefPtr<CefTask> task, int64 delay_ms) = 0;
};

bool CefCurrentlyOn(CefThreadId threadId);

// Saves fetching the runner with GetForThread before posting.
bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task);

bool CefPostDelayedTask(CefThreadId threadId, CefRefPtr<CefTask> task,
                        int64 delay_ms);

#endif
