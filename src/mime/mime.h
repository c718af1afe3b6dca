// The MIME library, as its users see it: takes messages apart and builds them.
//
// Every operation reads and writes MimeData records and answers a code of result.h. It keeps no
// pointer beyond the call and has closed its files when it returns. Lines end in CR LF, and text is
// UCS-2. Any thread may call, but only one at a time may build messages or set the send charset.
#pragma once

#include "mime/coders/transfer_encoding.h"
#include "mime/header/address_reader.h"
#include "mime/header/address_writer.h"
#include "mime/header/encoded_words.h"
#include "mime/header/field_writer.h"
#include "mime/header/fields.h"
#include "mime/header/file_name.h"
#include "mime/header/parameters.h"
#include "mime/mime_data.h"
#include "mime/parts/content_type.h"
#include "mime/parts/message_builder.h"
#include "mime/parts/multipart.h"
#include "mime/parts/part_decoder.h"
#include "mime/result.h"
#include "mime/text/charsets.h"
#include "mime/text/conversion.h"
#include "mime/text/outgoing_text.h"
