// KMRDeviceIO over a pty pair: line settings as termios and stty read them, reads with and
// without a stop character, writes, the sink, and the failures that leave no port behind.
#include <termios.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "device_fixture.h"
#include "platform/process.h"

namespace {

using namespace device;
using namespace platform::com;
using device_test::DeviceTest;
using device_test::RecordingSink;


// Drives the device object through io_: a settings object is filled, a port is opened by its table
// name, and the effect is checked from the other side, by termios on slave_ or plain reads on
// master_. Input enters through send() and comes back as the BSTR of ReadPort; output enters as a
// BSTR in WritePort. Failures are checked by HRESULT, by error_text or by both. A port must be
// open before its buffer is queried or a non-empty write is made; otherwise the answer is "Port is
// not open.". Printers go through the same calls but open without settings.
const Bstr kCom7 = Bstr::from_ansi("COM7");

// Bits in cflags_set must all be on and bits in cflags_clear all off, while iflags_set is the
// exact value expected of IXON and IXOFF together, so 0 there means both are off. The soft value
// is used for sending and receiving alike.
struct LineCase {
  const char* name;
  LONG baud, parity, data_bits, stop_bits, cts, soft;
  speed_t speed;
  tcflag_t cflags_set, cflags_clear, iflags_set;
  const char* stty;  // a word stty prints for it
};

// Compares whole words because stty writes a switched-off flag with a leading minus: a plain
// substring search for "crtscts" would also accept "-crtscts". The second comparison allows for
// the semicolons stty puts after some items.
bool has_word(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    if (w == word || w == word + ";") return true;
  }
  return false;
}

// What a pty keeps of the line state (it drops parity): speed, stop bits, flow control.
TEST_F(DeviceTest, SettingsBecomeTheLineState) {
  // Data bits are given both as a plain count (7) and by enumeration (Data7), so both forms must
  // work. Stop15 with five data bits is expected as CSTOPB, as termios can express only one or two
  // stop bits.
  const LineCase cases[] = {
      {"space 7 two", Baud19200, ParitySpace, 7, Stop2, CTSOff, SoftHSOff, B19200, CSTOPB, CRTSCTS, 0, "19200"},
      {"mark", Baud9600, ParityMark, Data8, Stop1, CTSOn, SoftHSOn, B9600, CRTSCTS, CSTOPB, IXON | IXOFF, "crtscts"},
      {"even", Baud115200, ParityEven, Data6, Stop1, CTSOff, SoftHSOff, B115200, 0, CSTOPB | CRTSCTS, 0, "115200"},
      {"odd 5 and a half", Baud110, ParityOdd, Data5, Stop15, CTSOff, SoftHSOff, B110, CSTOPB, CRTSCTS, 0, "cstopb"},
      {"none 7 by its enumeration", Baud300, ParityNone, Data7, Stop1, CTSOff, SoftHSOn, B300, 0, CSTOPB,
       IXON | IXOFF, "ixoff"},
  };
  for (const LineCase& c : cases) {
    auto s = settings();
    s->put_BaudRate(c.baud);
    s->put_Parity(c.parity);
    s->put_DataBits(c.data_bits);
    s->put_StopBits(c.stop_bits);
    s->put_CTS(c.cts);
    s->put_SoftHSXmit(c.soft);
    s->put_SoftHSRecv(c.soft);
    s->put_XONChar(0x111);  // the low byte counts
    ASSERT_EQ(open("COM7", s.get()), S_OK) << c.name << ": " << error_text(E_FAIL);
    termios t{};
    // Line state belongs to the terminal and not to a descriptor, so what the open of COM7 set is
    // visible through slave_.
    ASSERT_EQ(tcgetattr(slave_, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.name;
    EXPECT_EQ(t.c_cflag & c.cflags_set, c.cflags_set) << c.name;
    EXPECT_EQ(t.c_cflag & c.cflags_clear, 0u) << c.name;
    // Compared as a whole value under the mask, so a flow control flag that is on without being
    // asked for fails too.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), c.iflags_set) << c.name;
    EXPECT_EQ(t.c_cc[VSTART], 0x11) << c.name;
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u) << c.name;  // raw
    const auto stty = platform::run_program({"stty", "-F", slave_name_, "-a"});
    EXPECT_TRUE(has_word(stty.output, c.stty)) << c.name << "\n" << stty.output;
  }
}

// Each case first opens the port with good settings, then spoils one field and opens again.
// Without that first success, the closing check would only show that nothing had ever been open;
// with it, it shows that a refused reopen does not leave the earlier port usable.
TEST_F(DeviceTest, InvalidSettingsLeaveThePortClosed) {
  struct Case {
    const char* expected;
    // A plain function pointer is enough because the lambdas capture nothing; each can change only
    // the settings object passed to it.
    void (*spoil)(IKMRPortSettings*);
  } cases[] = {
      {"Invalid baud rate.", [](IKMRPortSettings* s) { s->put_BaudRate(3); }},
      {"Invalid parity.", [](IKMRPortSettings* s) { s->put_Parity(3); }},
      {"Invalid data bits.", [](IKMRPortSettings* s) { s->put_DataBits(9); }},
      {"Invalid stop bits.", [](IKMRPortSettings* s) { s->put_StopBits(3); }},
      {"Unable to set port settings.", [](IKMRPortSettings* s) { s->put_StopBits(Stop15); }},  // with 8 bits
  };
  for (const Case& c : cases) {
    auto s = settings();
    ASSERT_EQ(open("COM7", s.get()), S_OK);  // an earlier port of the name goes in the first stage
    c.spoil(s.get());
    const HRESULT hr = open("COM7", s.get());
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(error_text(hr), c.expected);
    LONG bytes = 0;
    const HRESULT after = io_->get_ReadBufferBytes(kCom7.get(), &bytes);
    EXPECT_EQ(after, DISP_E_EXCEPTION);
    EXPECT_EQ(error_text(after), "Port is not open.");
  }
}

// A name is a key into the port table and not a path: "/etc/passwd" exists on the system and is
// still refused. "COM70" guards against matching by prefix, since it begins with the valid "COM7".
TEST_F(DeviceTest, OnlyNamesOfTheTableOpen) {
  for (const char* name : {"/etc/passwd", "COM70", "", "../../dev/tty"}) {
    const HRESULT hr = open(name, settings().get());
    EXPECT_EQ(hr, static_cast<HRESULT>(0x80040002)) << name;
    EXPECT_EQ(error_text(hr), "Unable to open specified port.") << name;
  }
  // COM8 is in the table but its device does not exist, and the caller gets the same code as for
  // an unknown name. The success of "com7" is what proves that case is ignored.
  ASSERT_EQ(port_key().set_string("COM8", root_ + "/missing"), 0);
  EXPECT_EQ(open("com8", settings().get()), static_cast<HRESULT>(0x80040002));  // names match in any case
  EXPECT_EQ(open("com7", settings().get()), S_OK);
}

// The mask is applied before the comparison and the stop character is part of the result. With 7
// data bits, 193 & 127 = 65 gives 'A', 66 gives 'B', 13 ends the read, and 99 is not returned.
// With 8 bits, 200 stays whole and matches the stop. In the last case 77 never arrives, so the
// read ends at five bytes.
TEST_F(DeviceTest, ReadsStopAtTheStopCharacterMaskedToTheDataBits) {
  struct Case {
    LONG data_bits;
    std::initializer_list<unsigned char> arriving;
    SHORT stop;
    std::u16string expected;
  } cases[] = {
      {7, {193, 66, 13, 99}, 13, u"AB\r"},
      {8, {1, 200, 2}, 200, u"\x01\xC8"},
      {8, {1, 2, 3, 4, 5, 6}, 77, u"\x01\x02\x03\x04\x05"},  // DataLength reached first
  };
  for (const Case& c : cases) {
    auto s = settings();
    s->put_DataBits(c.data_bits);
    ASSERT_EQ(open("COM7", s.get()), S_OK);
    // The first case leaves its 99 unread on the same pty. Flushing before send() keeps such
    // leftovers out of this case's result; flushing after it would drop the bytes under test.
    io_->ReadFlush(kCom7.get());
    send(c.arriving);
    BSTR data = nullptr;
    ASSERT_EQ(io_->ReadPort(kCom7.get(), 5, c.stop, &data), S_OK) << error_text(E_FAIL);
    // The caller owns the string ReadPort returns, and adopt takes over that ownership.
    EXPECT_EQ(Bstr::adopt(data).view(), c.expected);
  }
}

// The read asks for ten bytes and only three come, so it can succeed only by waiting past the
// delay and then stopping at the carriage return.
TEST_F(DeviceTest, AReadWaitsForBytesThatComeLater) {
  auto s = settings();
  ASSERT_EQ(open("COM7", s.get()), S_OK);
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    send({'O', 'K', '\r'});
  });
  BSTR data = nullptr;
  // EXPECT and not ASSERT: an early return here would destroy a thread that is still joinable,
  // which terminates the process.
  EXPECT_EQ(io_->ReadPort(kCom7.get(), 10, 13, &data), S_OK);
  later.join();
  EXPECT_EQ(Bstr::adopt(data).view(), u"OK\r");
}

// A timed-out read gives an error and not the partial data, whether it counts to a length or looks
// for a stop character. The two bytes are also used up: the last read returns "xyz" and not "abx".
TEST_F(DeviceTest, AShortReadTimesOut) {
  auto s = settings();
  s->put_ReadTimeout(200);
  ASSERT_EQ(open("COM7", s.get()), S_OK);
  send({'a', 'b'});
  BSTR data = nullptr;
  HRESULT hr = io_->ReadPort(kCom7.get(), 5, 0, &data);
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  EXPECT_EQ(error_text(hr), "Timeout reading from device.");
  hr = io_->ReadPort(kCom7.get(), 5, 13, &data);
  EXPECT_EQ(error_text(hr), "Timeout reading from device.");
  send({'x', 'y', 'z'});
  ASSERT_EQ(io_->ReadPort(kCom7.get(), 3, 0, &data), S_OK);
  EXPECT_EQ(Bstr::adopt(data).view(), u"xyz");
}

TEST_F(DeviceTest, WritesGoOutAsBytes) {
  ASSERT_EQ(open("COM7", settings().get()), S_OK);
  const Bstr label(u"^XA\u00C9\u20AC^XZ");  // ANSI: 0xC9 and 0x80
  // The length counts characters, and five of them end just after the euro sign; the whole label
  // has eight.
  ASSERT_EQ(io_->WritePort(kCom7.get(), label.get(), 5), S_OK);
  ASSERT_EQ(io_->WritePort(kCom7.get(), label.get(), 1000), S_OK);  // never past the text
  char got[64];
  std::string received;
  while (received.size() < 12) {
    const ssize_t n = read(master_, got, sizeof got);
    ASSERT_GT(n, 0);
    received.append(got, static_cast<size_t>(n));
  }
  EXPECT_EQ(received, "^XA\xC9\x80^XA\xC9\x80^XZ");
  // A zero-length write succeeds even for a name that is not open, while the same call with length
  // 2 is refused.
  EXPECT_EQ(io_->WritePort(Bstr::from_ansi("NOTOPEN").get(), label.get(), 0), S_OK);
  EXPECT_EQ(error_text(io_->WritePort(Bstr::from_ansi("NOTOPEN").get(), label.get(), 2)), "Port is not open.");
}

TEST_F(DeviceTest, PortSettingsReportWhatWasOpened) {
  auto s = settings();
  s->put_BaudRate(Baud2400);
  s->put_DSR(DSROn);           // no termios counterpart: recorded
  s->put_DTR(DTRHandshake);    // likewise
  s->put_ReadTimeout(1234);
  ASSERT_EQ(open("COM7", s.get()), S_OK);
  IKMRPortSettings* reported = nullptr;
  ASSERT_EQ(io_->get_PortSettings(kCom7.get(), &reported), S_OK);
  // get_PortSettings hands out a reference the caller must release; adopt takes it without adding
  // another.
  ComPtr<IKMRPortSettings> owner = ComPtr<IKMRPortSettings>::adopt(reported);
  LONG value = 0;
  owner->get_BaudRate(&value);
  EXPECT_EQ(value, Baud2400);
  owner->get_DSR(&value);
  EXPECT_EQ(value, DSROn);
  owner->get_DTR(&value);
  EXPECT_EQ(value, DTRHandshake);
  owner->get_ReadTimeout(&value);
  EXPECT_EQ(value, 1234);
  LONG type = 0;
  ASSERT_EQ(io_->get_PortType(kCom7.get(), &type), S_OK);
  EXPECT_EQ(type, SerialPort);
  // Another thread can still use the port after these.
  std::thread writer([&] { EXPECT_EQ(io_->WritePort(kCom7.get(), Bstr(u"z").get(), 1), S_OK); });
  // Joined before the read, so the write has returned by the time its byte is fetched from
  // master_.
  writer.join();
  char c = 0;
  EXPECT_EQ(read(master_, &c, 1), 1);
  EXPECT_EQ(c, 'z');
}

TEST_F(DeviceTest, TheSinkIsCalledWhileInputWaits) {
  ASSERT_EQ(open("COM7", settings().get()), S_OK);
  ComPtr<RecordingSink> sink;
  // The object is asked for as IUnknown but kept as a RecordingSink pointer, so both must have the
  // same address. The typed pointer is needed for wait_for_calls and last.
  ASSERT_EQ(make_instance<RecordingSink>(IID_IUnknown, sink.put_void()), S_OK);
  ASSERT_EQ(io_->StartPortNotify(kCom7.get(), sink.get()), S_OK);
  send({'!'});
  ASSERT_TRUE(sink->wait_for_calls(2));  // again on the next pass while the byte waits
  EXPECT_EQ(sink->last(), "COM7");
  ASSERT_EQ(io_->StopPortNotify(kCom7.get()), S_OK);
}

TEST_F(DeviceTest, ASinkMayCloseThePortFromInsideItsCall) {
  ASSERT_EQ(open("COM7", settings().get()), S_OK);
  ComPtr<RecordingSink> sink;
  ASSERT_EQ(make_instance<RecordingSink>(IID_IUnknown, sink.put_void()), S_OK);
  // ClosePort runs here while the port's own notification call is still in progress. An
  // implementation that waited at this point for the call to finish would hang. Reading the byte
  // first also shows that the port is usable from inside the call.
  sink->on_call = [&](const std::string& name) {
    BSTR data = nullptr;
    EXPECT_EQ(io_->ReadPort(kCom7.get(), 1, 0, &data), S_OK);
    // ReadPort's raw string is not adopted here, so it is freed by hand; SysFreeString accepts
    // null, should the read have returned nothing.
    SysFreeString(data);
    EXPECT_EQ(io_->ClosePort(Bstr::from_ansi(name).get()), S_OK);
  };
  ASSERT_EQ(io_->StartPortNotify(kCom7.get(), sink.get()), S_OK);
  send({'x'});
  ASSERT_TRUE(sink->wait_for_calls(1));
  LONG bytes = 0;
  EXPECT_EQ(error_text(io_->get_ReadBufferBytes(kCom7.get(), &bytes)), "Port is not open.");
}

TEST_F(DeviceTest, ReopeningReleasesTheSink) {
  ASSERT_EQ(open("COM7", settings().get()), S_OK);
  ComPtr<RecordingSink> sink;
  ASSERT_EQ(make_instance<RecordingSink>(IID_IUnknown, sink.put_void()), S_OK);
  ASSERT_EQ(io_->StartPortNotify(kCom7.get(), sink.get()), S_OK);
  // The AddRef and Release pair leaves the count as it was; Release's return value is used to read
  // it. It falls from 2 to 1 once the reopen has dropped the port's reference.
  sink->AddRef();
  EXPECT_EQ(sink->Release(), 2u);  // the port's reference and ours
  ASSERT_EQ(open("COM7", settings().get()), S_OK);
  sink->AddRef();
  EXPECT_EQ(sink->Release(), 1u);
  // Closing a name that was never opened counts as success.
  EXPECT_EQ(io_->ClosePort(Bstr::from_ansi("NEVEROPENED").get()), S_OK);
}

class Printers : public DeviceTest {
 protected:
  // The base class runs first because the entries below use root_ and the printer table.
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_EQ(printer_key().set_string("Label Printer", "file:" + root_ + "/label.out"), 0);
    // /dev/full opens normally but fails each write with ENOSPC, which has to surface as the
    // out-of-paper error.
    ASSERT_EQ(printer_key().set_string("Full", "file:/dev/full"), 0);
    ASSERT_EQ(printer_key().set_string("Gone", "dir:" + root_ + "/no/such/spool"), 0);
  }
};

// The calls nest: open, document, page, write, then page and document closed in reverse. The
// output file is read only after EndDoc, when the job is complete.
TEST_F(Printers, AJobHoldsExactlyTheBytesWritten) {
  const Bstr name = Bstr::from_ansi("LABEL PRINTER");  // printers match in any case
  ASSERT_EQ(io_->OpenPort(name.get(), nullptr), S_OK);
  ASSERT_EQ(io_->StartDoc(name.get(), Bstr(u"label").get()), S_OK);
  ASSERT_EQ(io_->StartPage(name.get()), S_OK);
  std::string raw;  // every byte, as a script writes it with Chr(): in the ANSI code page
  for (int c = 1; c < 256; ++c) raw += static_cast<char>(c);
  // WritePort turns the text back into ANSI, so the job equals raw only if each value from 1 to
  // 255 survives the trip to UTF-16 and back.
  const std::u16string bytes = platform::com::ansi_to_wide(raw);
  ASSERT_EQ(io_->WritePort(name.get(), Bstr(bytes).get(), static_cast<LONG>(bytes.size())), S_OK);
  ASSERT_EQ(io_->EndPage(name.get()), S_OK);
  ASSERT_EQ(io_->EndDoc(name.get()), S_OK);
  std::ifstream in(root_ + "/label.out", std::ios::binary);
  const std::string job((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(job, raw);

  // A marker that is not a real string: it shows that ReadPort on a printer succeeds without
  // writing its result, and it must never be freed. In the same way, waiting starts at 9 so that
  // the 0 checked below must come from the call.
  BSTR untouched = reinterpret_cast<BSTR>(0x1);
  EXPECT_EQ(io_->ReadPort(name.get(), 5, 0, &untouched), S_OK);
  EXPECT_EQ(untouched, reinterpret_cast<BSTR>(0x1));
  LONG type = 0, waiting = 9;
  io_->get_PortType(name.get(), &type);
  io_->get_ReadBufferBytes(name.get(), &waiting);
  EXPECT_EQ(type, ParallelPort);
  EXPECT_EQ(waiting, 0);
  ComPtr<RecordingSink> sink;
  ASSERT_EQ(make_instance<RecordingSink>(IID_IUnknown, sink.put_void()), S_OK);
  EXPECT_EQ(error_text(io_->StartPortNotify(name.get(), sink.get())), "Cannot get notification from printer device.");
}

TEST_F(Printers, OutOfPaperAndOffline) {
  const Bstr full = Bstr::from_ansi("Full"), gone = Bstr::from_ansi("Gone");
  ASSERT_EQ(io_->OpenPort(full.get(), nullptr), S_OK);
  const Bstr data(std::u16string(70000, u'x'));
  HRESULT hr = io_->WritePort(full.get(), data.get(), 70000);
  EXPECT_EQ(hr, static_cast<HRESULT>(0x8004001C));
  EXPECT_EQ(error_text(hr), "Printer is out of paper.");
  // Opening succeeds although the spool directory does not exist; the failure appears at StartDoc
  // and again at WritePort. Both return the same code, so only the text tells them apart.
  ASSERT_EQ(io_->OpenPort(gone.get(), nullptr), S_OK);
  hr = io_->StartDoc(gone.get(), Bstr(u"x").get());
  EXPECT_EQ(hr, static_cast<HRESULT>(0x80040015));
  EXPECT_EQ(error_text(hr), "Unable to start document.");
  hr = io_->WritePort(gone.get(), data.get(), 1);
  EXPECT_EQ(hr, static_cast<HRESULT>(0x80040015));
  EXPECT_EQ(error_text(hr), "Printer is offline.");
}

TEST_F(DeviceTest, RegistrationAndDispatchByName) {
  for (const auto& [progid, clsid] : {std::pair{"KMRCOMDevice.KMRPortSettings", "2F9E6ADE-E162-11D1-A187-3277EB000000"},
                                      std::pair{"KMRCOMDevice.KMRDeviceIO", "AC186A31-E1F6-11D1-A189-463ACF000000"},
                                      std::pair{"KMRCOMDevice.KMRCOMDeviceNotify", "0719B402-E2EB-11D1-A18D-4890AE000000"}}) {
    const std::string key = std::string("CLSID\\{") + clsid + "}";
    EXPECT_EQ(adapter_test::registry_value(std::string(progid) + "\\CurVer"), std::string(progid) + ".1");
    EXPECT_EQ(adapter_test::registry_value(key + "\\InprocServer32", "ThreadingModel"), "both");
    EXPECT_EQ(adapter_test::registry_value(key + "\\VersionIndependentProgID"), progid);
  }
  EXPECT_EQ(adapter_test::registry_value("TypeLib\\{2F9E6AD0-E162-11D1-A187-3277EB000000}\\1.0"),
            "KMRCOMDevice 1.0 Type Library");
  // A script's view: settings by name, the port opened with them, bytes read back.
  ComPtr<IDispatch> script_settings, script_io;
  settings().query(&script_settings);
  io_.query(&script_io);
  EXPECT_EQ(adapter_test::call(script_settings.get(), u"DataBits", {Variant::i4(7)}, DISPATCH_PROPERTYPUT).hr, S_OK);
  EXPECT_EQ(adapter_test::call(script_settings.get(), u"DataBits", {}, DISPATCH_PROPERTYGET).value.lVal, 7);
  ASSERT_EQ(adapter_test::call(script_io.get(), u"OpenPort",
                               {adapter_test::text("COM7"), Variant::dispatch(script_settings.get())})
                .hr,
            S_OK);
  // With the 7 data bits set by name above, 193 arrives as 65, 'A'. Getting "A\r" back therefore
  // proves that the settings object passed inside a Variant reached the port.
  send({193, 13});
  EXPECT_EQ(adapter_test::text_of(adapter_test::call(script_io.get(), u"ReadPort",
                                                     {adapter_test::text("COM7"), Variant::i4(5), Variant::i4(13)})
                                      .value),
            "A\r");
  EXPECT_EQ(adapter_test::call(script_io.get(), u"PortType", {adapter_test::text("COM7")}, DISPATCH_PROPERTYGET)
                .value.lVal,
            SerialPort);
  // The notify object is passed as a plain IDispatch, as a script would hold it, and
  // StartPortNotify must accept it in that form.
  ComPtr<IDispatch> notify;
  ASSERT_EQ(create<IDispatch>(u"KMRCOMDevice.KMRCOMDeviceNotify").query(&notify), S_OK);
  EXPECT_EQ(adapter_test::call(script_io.get(), u"StartPortNotify",
                               {adapter_test::text("COM7"), Variant::dispatch(notify.get())})
                .hr,
            S_OK);
}

}  // namespace
