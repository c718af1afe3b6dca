"""The other side of python_peer_test.cc: Python's email package as a writer and a reader.

    python_peer.py write FOLDER   writes sample messages there, and describes them
    python_peer.py read FOLDER    describes the messages that are there

The description of NAME.eml is NAME.txt, with a line for the subject, each recipient and each part.
Texts are in UTF-16 and, like other data, in hexadecimal.
"""

import binascii
import email
import email.header
import email.policy
import email.utils
import random
import sys
from email.headerregistry import Address
from email.message import EmailMessage
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText
from pathlib import Path

JAPANESE = "日本語の長い文章、折り返しが必要です。"


def new_message(subject):
    message = EmailMessage(email.policy.SMTP)
    message["Subject"] = subject
    message["To"] = [Address('Doe, "J" (x)', "j", "x.org"), Address("Zoë 日本", "z", "x.org"),
                     Address("", "bare", "x.org")]
    return message


def nested():
    message = new_message("Re: " + JAPANESE * 4 + " and plain words, and Grüße")
    message.set_content((JAPANESE + " = \t\n") * 900, cte="quoted-printable")
    message.add_alternative("<p>Grüße</p>\n", subtype="html", charset="iso-8859-1", cte="base64")
    message.get_payload()[1].add_related(b"GIF89a", "image", "gif")
    message.add_attachment(random.Random(1).randbytes(70001), "image", "png",
                           filename=JAPANESE * 3 + ".png")
    message.add_attachment(b"", "application", "octet-stream", filename='a "quoted" (name).bin')
    message.add_attachment("Grüße\n", cte="8bit", filename="grüße.txt")
    message.add_attachment(b"a=b \x00\xff", "image", "jpeg", cte="quoted-printable",
                           filename="long name " * 12 + ".jpg")
    return message.as_bytes()


def single():
    message = new_message("A plain subject that is folded " * 5 + "more than once")
    message.set_content("Plain text.\n\nTo: nobody\n", cte="7bit")
    return message.as_bytes()


def legacy_charsets():
    message = MIMEMultipart()
    message["Subject"] = email.header.Header(JAPANESE * 3, "iso-2022-jp")
    message["To"] = email.utils.formataddr(("Łukasz", "l@x.org"), "iso-8859-2")
    for text, charset in [(JAPANESE * 600, "iso-2022-jp"), ("한국어", "euc-kr"), ("简体", "gb2312"),
                          ("繁體", "big5"), ("Привет", "windows-1251"), ("Łódź", "iso-8859-2")]:
        message.attach(MIMEText(text, "plain", charset))
    data = random.Random(2).randbytes(1000)
    lines = b"".join(binascii.b2a_uu(data[i:i + 45], backtick=True) for i in range(0, 1000, 45))
    uuencoded = email.message.Message()
    uuencoded["Content-Type"] = 'application/octet-stream; name="data.bin"'
    uuencoded["Content-Transfer-Encoding"] = "uuencode"
    uuencoded.set_payload(f"begin 644 data.bin\n{lines.decode()}`\nend\n")
    message.attach(uuencoded)
    return message.as_bytes(policy=email.policy.compat32.clone(linesep="\r\n"))


def hex_text(text):
    return text.encode("utf-16-le").hex()


def describe(data):
    message = email.message_from_bytes(data, policy=email.policy.SMTP)
    yield f"subject {hex_text(message['Subject'])}"
    # The newer address parser keeps the white space between two encoded words of a name.
    recipients = email.message_from_bytes(data)["To"].replace("\r\n", "")
    for name, address in email.utils.getaddresses([recipients]):
        name = str(email.header.make_header(email.header.decode_header(name)))
        yield f"to {address} {hex_text(name)}"
    for part in message.walk():
        assert not part.defects, part.defects
        if part.is_multipart():
            yield f"multipart {len(part.get_payload())}"
        else:
            content = part.get_content()
            body = hex_text(content) if isinstance(content, str) else content.hex()
            yield f"{part.get_content_type()} {hex_text(part.get_filename(''))} {body}"


def main(command, folder):
    if command == "write":
        for build in (nested, single, legacy_charsets):
            Path(folder, build.__name__ + ".eml").write_bytes(build())
    for path in Path(folder).glob("*.eml"):
        lines = describe(path.read_bytes())
        path.with_suffix(".txt").write_text("".join(line + "\n" for line in lines))


if __name__ == "__main__":
    main(*sys.argv[1:])
