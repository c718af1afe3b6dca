/* Prints the counts and the newest message. */

#include <stdio.h>
#include <stdlib.h>

#include "orv/zq_message.h"

static void Check(int32_t result) {
  if (result != ORV_ZQ_MESSAGE_OK) {
    printf("error %x\n", (unsigned)result);
    module_stop();
    exit(EXIT_FAILURE);
  }
}

int main(void) {
  const OrvZqMessageInitParam param = {ORV_ZQ_MESSAGE_VERSION, ORV_ZQ_MESSAGE_MODE_KIND_7, 0, {0}};
  OrvZqMessageEntry entry;
  char text[64];
  uint32_t total, unseen, listed, size;

  Check(module_start());
  Check(orvZqMessageInitWithParam(&param));
  Check(orvZqMessageSyncMessage());
  Check(orvZqMessageGetEntries(0, 1, &entry, &listed));
  Check(orvZqMessageGetMessage(entry.messageId, text, sizeof text, &size));
  Check(orvZqMessageGetEntryCount(&total, &unseen));
  printf("%u of %u unseen; %s says: %.*s\n", unseen, total, (const char*)entry.senderId, (int)size,
         text);
  Check(orvZqMessageTerm());
  return module_stop();
}
