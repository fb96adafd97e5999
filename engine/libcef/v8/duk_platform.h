/* Included before Duktape's own sources. Duktape moves a few value-stack
 * entries at a time (8 bytes each here) whenever a call or a property
 * access rearranges the stack; a call into the C runtime for each costs
 * more than the move, so short moves are done in place. */
#ifndef CEF_LIBCEF_V8_DUK_PLATFORM_H_
#define CEF_LIBCEF_V8_DUK_PLATFORM_H_

#include <stddef.h>
#include <stdint.h>
#include <string.h>

static inline void* engine_duk_memmove(void* dst, const void* src, size_t n) {
  if (n <= 64 && (n & 3) == 0) {
    /* Through a copy, so that overlapping ranges move correctly. The loops
     * stay loops: the file is built with
     * -fno-tree-loop-distribute-patterns. */
    uint32_t tmp[16];
    const uint32_t* s = (const uint32_t*)src;
    uint32_t* d = (uint32_t*)dst;
    size_t words = n / 4, i;
    for (i = 0; i < words; ++i)
      tmp[i] = s[i];
    for (i = 0; i < words; ++i)
      d[i] = tmp[i];
    return dst;
  }
  return memmove(dst, src, n);
}

#define DUK_MEMMOVE engine_duk_memmove

#endif /* CEF_LIBCEF_V8_DUK_PLATFORM_H_ */
