-- The tables of every message database: messages.db, cache.db and mail.db. The mail service creates
-- and writes them; the store only reads. Running this on an existing database changes nothing.
--
-- A text that is not known is '', never NULL: searches compare with ''. Dates are UTC texts of one
-- width ("2031-02-03T04:05:06Z"), so they sort by time. Account is '' for the network messages.

CREATE TABLE IF NOT EXISTS Folder (
  FolderID       INTEGER PRIMARY KEY,  -- Unique across accounts.
  Account        TEXT    NOT NULL DEFAULT '',
  FolderName     TEXT    NOT NULL,  -- The inbox is always spelled 'INBOX'.
  Separator      TEXT    NOT NULL DEFAULT '/',
  IMAPFolderID   TEXT    NOT NULL DEFAULT '',
  Password       TEXT    NOT NULL DEFAULT '',
  LockEnable     INTEGER NOT NULL DEFAULT 0,  -- 1: selecting the folder takes its Password.
  Attribute      INTEGER NOT NULL DEFAULT 0,  -- Bit 0: the folder cannot be selected.
  LocalAttribute INTEGER NOT NULL DEFAULT 0,
  LastUpdate     INTEGER NOT NULL DEFAULT 0,  -- A tick of the real-time clock.
  UNIQUE (FolderName, Account)
);

CREATE TABLE IF NOT EXISTS Mail (
  Id         INTEGER PRIMARY KEY,  -- The ROWID, under a name that an index can hold.
  Account    TEXT    NOT NULL DEFAULT '',
  FolderID   INTEGER NOT NULL,
  UID        TEXT    NOT NULL,
  Idx        INTEGER NOT NULL DEFAULT 0,  -- In mail.db, the message's place in its mailbox.
  DateTime   TEXT    NOT NULL DEFAULT '',
  RecvDate   TEXT    NOT NULL DEFAULT '',
  AccessTime TEXT    NOT NULL DEFAULT '',
  Seen       INTEGER NOT NULL DEFAULT 0,
  Deleted    INTEGER NOT NULL DEFAULT 0,
  -- A '0' or '1' each for NEW, FLAGGED, ANSWERED, FORWARDED, DRAFT and ATTACHMENT_USED.
  Flags      TEXT    NOT NULL DEFAULT '000000',
  Attach     INTEGER NOT NULL DEFAULT 0,
  Size       INTEGER NOT NULL DEFAULT 0,
  -- Decoded to UTF-8, for searching, sorting and showing.
  Subject    TEXT    NOT NULL DEFAULT '',
  From_      TEXT    NOT NULL DEFAULT '',
  To_        TEXT    NOT NULL DEFAULT '',
  Cc         TEXT    NOT NULL DEFAULT '',
  Preview    TEXT    NOT NULL DEFAULT '',
  -- The address lists as the header has them, for taking apart.
  FromEnc    TEXT    NOT NULL DEFAULT '',
  ToEnc      TEXT    NOT NULL DEFAULT '',
  CcEnc      TEXT    NOT NULL DEFAULT '',
  -- Of network messages only.
  GroupId    TEXT    NOT NULL DEFAULT '',
  IconPath   TEXT    NOT NULL DEFAULT '',  -- 'mail/' stands for the application-data mount.
  X_GrpMsg_MessageKind       INTEGER NOT NULL DEFAULT 0,
  X_GrpMsg_TitleID           TEXT    NOT NULL DEFAULT '',
  X_GrpMsg_ZQCommunicationID TEXT    NOT NULL DEFAULT '',
  X_GrpMsg_TitleName         TEXT    NOT NULL DEFAULT '',
  X_GrpMsg_ExpiredDate       TEXT    NOT NULL DEFAULT '',
  X_GrpMsg_Envelope          TEXT    NOT NULL DEFAULT '',
  UNIQUE (UID, FolderID)
);

-- A listing by date in its order, followed by all that the library's listing and counts filter on:
-- neither a count nor the rows that an offset skips touch the table. It is the only index by date,
-- because new messages land all over such an index, and each page that they touch is written twice.
CREATE INDEX IF NOT EXISTS MailByDate ON Mail (
  FolderID, Deleted, DateTime DESC, Id,
  X_GrpMsg_ZQCommunicationID, X_GrpMsg_MessageKind, Seen, Flags, X_GrpMsg_ExpiredDate, To_
);
-- The default order, with its windows.
CREATE INDEX IF NOT EXISTS MailByArrival ON Mail (FolderID, Deleted, RecvDate DESC);
CREATE INDEX IF NOT EXISTS MailByGroup ON Mail (GroupId);

-- The conversations among network messages.
CREATE TABLE IF NOT EXISTS VunGroup (
  GroupId    TEXT NOT NULL PRIMARY KEY,
  GroupName  TEXT NOT NULL DEFAULT '',
  GroupType  TEXT NOT NULL DEFAULT '',
  MemberList TEXT NOT NULL DEFAULT '',  -- In byte order, without duplicates, joined by ','.
  AvatarURL  TEXT NOT NULL DEFAULT '',
  LastUpdate TEXT NOT NULL DEFAULT ''
);
