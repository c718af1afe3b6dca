/* OrvZqMessage: the signed-in user's inbox, for the application that loads this module.
 *
 * A host loads the module, calls module_start(), orvZqMessageInit(), any of the message calls,
 * orvZqMessageTerm() and module_stop(), and unloads it. The environment variable ORV_ROOT names the
 * device folder, on which the resident mail service must be running.
 *
 * Results. Every function answers ORV_ZQ_MESSAGE_OK or a negative OrvZqMessageError. Before
 * module_start() and after module_stop() each answers ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED. After
 * orvZqMessageAbort() the message calls and orvZqMessageTerm() answer
 * ORV_ZQ_MESSAGE_ERROR_TERMINATED, whatever their arguments, until the next initialisation.
 *
 * Blocking. Every orvZqMessage function blocks until its work is done, without a time-out. While
 * another process holds the user's account a message call waits for it, asking again every five
 * seconds; only orvZqMessageAbort() ends that wait.
 *
 * Threads. The message calls may come from any number of threads at once; they run one after the
 * other, in the order of their arrival. orvZqMessageAbort() may be called at any time. The Init
 * functions and orvZqMessageTerm() should not overlap with message calls, and no call may begin
 * while module_start() or module_stop() runs.
 *
 * Memory. The module keeps no pointer of its caller's once a call has returned.
 */
#ifndef ORV_ZQ_MESSAGE_H_
#define ORV_ZQ_MESSAGE_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum OrvZqMessageError {
  ORV_ZQ_MESSAGE_OK = 0,
  ORV_ZQ_MESSAGE_ERROR_ALREADY_INITIALIZED = (int32_t)0x80551E01,
  ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED = (int32_t)0x80551E02,
  ORV_ZQ_MESSAGE_ERROR_INVALID_ARGUMENT = (int32_t)0x80551E03,
  /* The library was aborted, before the call or during it. */
  ORV_ZQ_MESSAGE_ERROR_TERMINATED = (int32_t)0x80551E04,
  /* The work could not be started or carried on, usually for want of memory. */
  ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED = (int32_t)0x80551E05,
  /* There is no connection to the server. The stored messages can still be used. */
  ORV_ZQ_MESSAGE_ERROR_CACHE_ONLY = (int32_t)0x80551E06,
  /* The mail service cannot be reached or refused, or the message is unknown or unreadable. */
  ORV_ZQ_MESSAGE_ERROR_SERVICE = (int32_t)0x80551E07
} OrvZqMessageError;

/* Which messages the library counts and lists. They are always the ones that are addressed to the
 * signed-in user and carry the application's communication id; the mode chooses their kind. */
typedef enum OrvZqMessageMode {
  ORV_ZQ_MESSAGE_MODE_KIND_7 = 1,
  ORV_ZQ_MESSAGE_MODE_KIND_4 = 2
} OrvZqMessageMode;

/* Bits of OrvZqMessageInitParam.optionFlags. */
enum {
  /* Also count and list messages that have ORV_ZQ_MESSAGE_FLAG_USED. */
  ORV_ZQ_MESSAGE_OPTION_INCLUDE_USED = 0x1,
  /* Also count and list messages whose expiry date has passed. */
  ORV_ZQ_MESSAGE_OPTION_INCLUDE_EXPIRED = 0x2
};

/* Bits of OrvZqMessageEntry.flags. */
enum {
  ORV_ZQ_MESSAGE_FLAG_SEEN = 0x02, /* Set by orvZqMessageGetMessage(). */
  ORV_ZQ_MESSAGE_FLAG_DELETED = 0x08,
  ORV_ZQ_MESSAGE_FLAG_USED = 0x80 /* Set by orvZqMessageSetMessageFlag(). */
};

enum {
  ORV_ZQ_MESSAGE_VERSION = 0x00996070, /* The newest version that the module accepts. */
  ORV_ZQ_MESSAGE_MAX_ENTRIES = 50      /* The most entries that one call lists. */
};

/* 44 bytes. */
typedef struct OrvZqMessageInitParam {
  uint32_t version; /* At most ORV_ZQ_MESSAGE_VERSION. */
  uint32_t mode;    /* An OrvZqMessageMode. */
  uint32_t optionFlags;
  uint8_t reserved[32];
} OrvZqMessageInitParam;

/* In the host's local time. All zero when there is no date. */
typedef struct OrvZqMessageDateTime {
  uint16_t year;
  uint16_t month;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint32_t microsecond;
} OrvZqMessageDateTime;

/* One message of the inbox; 300 bytes. */
typedef struct OrvZqMessageEntry {
  char messageId[72]; /* NUL-terminated. */
  OrvZqMessageDateTime date;
  /* The sender's user id, all zero when it could not be looked up. On this platform it is the
   * sender's online id (at most 20 bytes of the address, up to its at sign), filled with zeros. */
  uint8_t senderId[36];
  char preview[128]; /* The start of the text: whole UTF-8 characters, NUL-terminated. */
  OrvZqMessageDateTime expiryDate;
  uint16_t flags;
  uint8_t reserved[30];
} OrvZqMessageEntry;

#pragma GCC visibility push(default)

/* Makes the loaded module ready; starts no thread. Answers 0. */
int32_t module_start(void);

/* Aborts the library if it is still initialised, and releases all that the module holds. The module
 * may then be unloaded or started again. Answers 0. */
int32_t module_stop(void);

/* Starts the library's threads and connects to the mail service. The user and the application's
 * communication id are read now. The options are those of the last orvZqMessageInitWithParam()
 * since module_start() that was not refused, or none.
 *
 * Without the memory or a thread to set the library up, Init undoes its work and answers
 * ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED. A failure to connect leaves the library initialised but of
 * no use: after ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED or ORV_ZQ_MESSAGE_ERROR_SERVICE, call
 * orvZqMessageTerm() before trying again; it answers ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED when
 * there was nothing to end. */
int32_t orvZqMessageInit(uint32_t mode);

/* As orvZqMessageInit(), with options. The record is copied. */
int32_t orvZqMessageInitWithParam(const OrvZqMessageInitParam* param);

/* Disconnects and ends the library's threads. The library is no longer initialised afterwards, also
 * when the answer is ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED. */
int32_t orvZqMessageTerm(void);

/* Cancels the calls that other threads are blocked in, waits until they have left the library, and
 * then does the work of orvZqMessageTerm(), answering as it does. Each of those calls ends with its
 * own complete result or with ORV_ZQ_MESSAGE_ERROR_TERMINATED. When a Term or another Abort is
 * already ending the library, it waits for that to end and answers ORV_ZQ_MESSAGE_ERROR_TERMINATED,
 * or ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED if the library was gone by the time it got in. */
int32_t orvZqMessageAbort(void);

/* Brings the stored inbox up to date with the server. The other calls see only what is stored. */
int32_t orvZqMessageSyncMessage(void);

/* Counts the messages, and those of them that have not been seen. Each count is written as soon as
 * it is known, so a call that fails may have written one or both. */
int32_t orvZqMessageGetEntryCount(uint32_t* total, uint32_t* unseen);

/* Lists up to `count` messages (1 to ORV_ZQ_MESSAGE_MAX_ENTRIES), newest first, leaving out the
 * first `offset`. `entries` has room for `count`; `listed` receives how many were written. A call
 * that fails writes to neither. */
int32_t orvZqMessageGetEntries(int32_t offset, int32_t count, OrvZqMessageEntry* entries,
                               uint32_t* listed);

/* Copies the text of a message into `buffer` and marks the message as seen. The text is UTF-8 and
 * comes without a terminator. It is cut to `capacity` bytes, possibly inside a character; `size`
 * receives the number of bytes copied.
 *
 * A message without a part whose Content-Type is text/plain is a success that leaves `buffer` and
 * `size` untouched. A text that cannot be read is ORV_ZQ_MESSAGE_ERROR_SERVICE and stays unseen:
 * one of more than 32,766 bytes, whatever the capacity, one in an unknown charset, and one with a
 * character beyond U+FFFF. A call that fails after the text was read has written both outputs. */
int32_t orvZqMessageGetMessage(const char* messageId, void* buffer, uint32_t capacity,
                               uint32_t* size);

/* Copies the data attached to a message (its last application/octet-stream part) into `buffer`, cut
 * to `capacity` bytes; `size` receives the number of bytes copied. Changes no flag.
 *
 * A message without such a part is a success that leaves `buffer` and `size` untouched. A part
 * without a Content-Type, and data too large for the module's 2 MiB of memory, are
 * ORV_ZQ_MESSAGE_ERROR_SERVICE. A call that fails may have written both outputs. */
int32_t orvZqMessageGetAttachedData(const char* messageId, void* buffer, uint32_t capacity,
                                    uint32_t* size);

/* Gives a message ORV_ZQ_MESSAGE_FLAG_USED, to note that its attached data has been used. Without
 * ORV_ZQ_MESSAGE_OPTION_INCLUDE_USED it is then no longer counted or listed. */
int32_t orvZqMessageSetMessageFlag(const char* messageId);

#pragma GCC visibility pop

#ifdef __cplusplus
}
#endif

#endif /* ORV_ZQ_MESSAGE_H_ */
