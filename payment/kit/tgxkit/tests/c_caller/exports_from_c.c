/* A C program over the exports header, as an outside C caller writes one: the header must compile
   as C, and the exports bind and work from it. Exits 0 when every call gave what it should. */
#include <stdio.h>
#include <string.h>

#include "tgxkit/exports.h"

static int failures = 0;

static void expect(int condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "failed: %s\n", what);
    ++failures;
  }
}

int main(void) {
  const int32_t invalid_argument = (int32_t)0x80000003u;
  void* block = MessageBlockCreate();
  char buffer[16];
  char small[4];
  int32_t length = -1;
  expect(block != NULL, "a block is created");
  if (block == NULL) return 1;

  expect(MessageBlockAdd(block, "amount", "12.34") == 0, "an item is added");
  expect(MessageBlockAdd(block, "order-id", "A-1") == 0, "a second item is added");
  expect(MessageBlockGetCount(block) == 2, "the block counts two items");
  expect(MessageBlockGetItemLength(block, "amount", &length) == 0 && length == 5, "the item's length");
  expect(MessageBlockGetItem(block, "amount", buffer) == 0 && strcmp(buffer, "12.34") == 0, "the item's value");
  expect(MessageBlockGetItemBounded(block, "amount", small, (int32_t)sizeof small) == 5 && strcmp(small, "12.") == 0,
         "a bounded copy cut to its buffer");
  expect(MessageBlockExists(block, "order-id") == 0 && MessageBlockExists(block, "none") == 1, "which items exist");
  expect(MessageBlockRemove(block, "order-id") == 0 && MessageBlockGetCount(block) == 1, "an item is removed");
  MessageBlockDestroy(block);
  expect(MessageBlockGetCount(block) == invalid_argument, "a destroyed block is refused");
  expect(MessageBlockGetCount(NULL) == invalid_argument, "a null block is refused");
  return failures == 0 ? 0 : 1;
}
