// The network around SHIPHUB as processes: the manager (the local manager's stand-in, relaying)
// and the listener register through DRAVENPO; PKGQUOTE registers, locks shippers and hears the
// server's announcements through them; supervisory broadcasts come only from trusted peers.
#include <gtest/gtest.h>

#include "hub_fixture.h"
#include "platform/registry.h"

namespace shiphub_test {
namespace {

// Item numbers shared by several tests. 267 does double duty: in a reply to 72 it carries the lock
// state, "True" or "False", and as the first item of a request it takes the lock.
constexpr int kId = 118, kZone = 161, kLock = 267, kMachine = 230, kFileName = 197;

using Network = HubProcess;

TEST_F(Network, RegistersTheManagerAndTheListener) {
  const std::string machine = machine_name();
  ASSERT_TRUE(start_hub());
  ASSERT_TRUE(start_relay());
  EXPECT_TRUE(hub_->wait_for("Registered:   Dravenport Manager on " + machine + " (peer this machine)"));

  std::unique_ptr<ServerProcess> second;
  EXPECT_FALSE(start_relay(&second));
  EXPECT_TRUE(second->wait_for("The Dravenport Server disallowed registry.  The program is already running."));
  EXPECT_EQ(second->wait_exit(), 1);

  ASSERT_TRUE(start_listener());
  EXPECT_TRUE(hub_->wait_for("Registered:   Announcement Receiver on " + machine));

  // The replies come back in request order. The first lookup lists the manager (52) and then the
  // listener (64). The zone reads 1 for this machine and 2 for another; a lookup with no machine
  // gets 3, and registering the unknown ID 77 gets 334.
  std::vector<Reply> replies = ask({{{72, ""}, {296, ""}, {kMachine, machine}},
                                    {{72, ""}, {296, ""}, {kMachine, "ELSEWHERE"}},
                                    {{72, ""}, {296, ""}},
                                    {{297, ""}, {296, ""}, {kId, "77"}, {kMachine, machine}}});
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_EQ(value_of(replies[0], kId, 0), "52");
  EXPECT_EQ(value_of(replies[0], kId, 1), "64");
  EXPECT_EQ(value_of(replies[0], kZone, 0), "1");
  EXPECT_EQ(value_of(replies[0], kMachine, 0), machine);
  EXPECT_EQ(value_of(replies[1], kZone, 0), "2");
  EXPECT_EQ(code_of(replies[2]), 3);
  EXPECT_EQ(code_of(replies[3]), 334);

  // An unknown program registering at the local manager hears the server's answer.
  EXPECT_EQ(code_of(ask_one({{297, ""}, {296, ""}, {kId, "77"}, {kMachine, machine}}, "vxm")), 334);

  // A peer elsewhere cannot take the manager's entry away.
  EXPECT_EQ(code_of(ask_one({{313, ""}, {296, ""}, {kId, "52"}, {kMachine, machine}}, "", true)), 0);
  // The request to unregister was answered with 0 although the entry stays, so the code alone
  // shows nothing; this lookup is the real check.
  EXPECT_EQ(value_of(ask_one({{72, ""}, {296, ""}, {kMachine, machine}}), kId, 0), "52");

  listener_->signal(SIGTERM);
  EXPECT_EQ(listener_->wait_exit(), 0);
  EXPECT_TRUE(hub_->wait_for("Unregistered: Announcement Receiver on " + machine));
}

TEST_F(Network, ServesPkgquoteThroughTheRelay) {
  const std::string machine = machine_name();
  ASSERT_TRUE(start_hub());
  for (const char* name : {"ACME", "GLOBEX"}) {
    // The later requests name these shippers by number, ACME as 1 and GLOBEX as 2, so the order of
    // the names matters.
    Reply added = ask_one({{242, ""}, {220, ""}, {342, address_token(name, "Joe", "3125550100")}, {288, name}});
    ASSERT_EQ(code_of(added), 0);
  }
  ASSERT_TRUE(start_relay());
  ASSERT_TRUE(start_listener());
  ASSERT_TRUE(start_pkgquote());
  EXPECT_TRUE(hub_->wait_for("Registered:   UPS Rate Server on " + machine));
  Reply programs = ask_one({{72, ""}, {296, ""}, {kMachine, "ELSEWHERE"}});
  // Index 2 is the rate server, behind the manager and the listener started above. Asked for
  // another machine, the lookup gives its pipe with this machine's name in front.
  EXPECT_EQ(value_of(programs, kFileName, 2), "\\\\" + machine + "\\pipe\\PKGQUOTE");

  // LOCK and UNLOCK from the rate server reach the usage list.
  EXPECT_EQ(code_of(ask_one({{267, ""}, {220, "1"}}, "PKGQUOTE")), 0);
  EXPECT_EQ(value_of(ask_one({{72, ""}, {220, "1"}}), kLock), "True");
  EXPECT_EQ(code_of(ask_one({{243, ""}, {220, "1"}})), 187);
  EXPECT_EQ(code_of(ask_one({{268, ""}, {220, "1"}}, "PKGQUOTE")), 0);
  EXPECT_EQ(value_of(ask_one({{72, ""}, {220, "1"}}), kLock), "False");

  // A shipper change and a stored script reach the rate server through the listener.
  EXPECT_EQ(code_of(ask_one({{269, ""}, {220, "2"}, {288, "GLOBEX2"}})), 0);
  EXPECT_TRUE(pkgquote_->wait_for("Announcement 2: 51"));
  EXPECT_EQ(code_of(ask_one({{269, ""}, {165, "Daily"}, {119, "APP"}, {kMachine, machine}, {153, "x"}})), 0);
  // The literal is split after \x02 because a hex escape takes in the hex digits that follow, and
  // the D and a of Daily are such digits.
  EXPECT_TRUE(pkgquote_->wait_for("Announcement 1: APP\x02" "Daily"));

  // Closing every server is for this machine's pipes and trusted peers only.
  EXPECT_EQ(code_of(ask_one({{307, ""}}, "", true)), 245);
  EXPECT_EQ(code_of(ask_one({{298, ""}, {kId, "3"}}, "", true)), 245);
  // Comes after the refused tries, since this one ends the rate server that the lines below wait
  // on.
  EXPECT_EQ(code_of(ask_one({{307, ""}})), 0);
  EXPECT_TRUE(pkgquote_->wait_for("Auto-Close"));
  EXPECT_EQ(pkgquote_->wait_exit(), 0);
  EXPECT_TRUE(hub_->wait_for("Unregistered: UPS Rate Server on " + machine));
}

TEST_F(Network, HandsAListenerWhatWasQueuedForIt) {
  ASSERT_TRUE(start_hub());
  const std::string machine = machine_name();
  // The requests share one call, beginning with the registration as 64, because the last one is
  // answered for a listener; sent on its own at the end of the test it gets 3.
  std::vector<Reply> replies = ask({{{297, ""}, {296, ""}, {kId, "64"}, {kMachine, machine}},
                                    {{298, ""}, {kId, "7"}, {153, "first"}},
                                    {{298, ""}, {kId, "8"}, {kMachine, machine}},
                                    {{298, ""}, {kId, "9"}, {kMachine, "ELSEWHERE"}},
                                    {{13, ""}, {298, ""}}});
  ASSERT_EQ(replies.size(), 5u);
  EXPECT_EQ(code_of(replies[0]), 0);
  const Reply& handed = replies[4];
  // Announcement 7 gives two items and 8, sent without data, gives one; 9 was meant for another
  // machine and is left out. With the code and message that makes 2 + 1 + 2 = 5.
  ASSERT_EQ(handed.size(), 5u);  // ID 7, DATA, ID 8, CODE, MESSAGE
  EXPECT_EQ(handed[0], (Item{kId, "7"}));
  EXPECT_EQ(handed[1], (Item{153, "first"}));
  EXPECT_EQ(handed[2], (Item{kId, "8"}));
  EXPECT_EQ(code_of(handed), 0);
  // START ANNOUNCE is the listeners' alone.
  EXPECT_EQ(code_of(ask_one({{13, ""}, {298, ""}})), 3);
}

TEST_F(Network, TheRelayAnswersForAServerThatHasGone) {
  ASSERT_TRUE(start_hub());
  ASSERT_TRUE(start_relay());
  hub_->signal(SIGTERM);
  // Waiting for the exit makes sure the relay finds no server when the next request comes in.
  EXPECT_EQ(hub_->wait_exit(), 0);
  EXPECT_EQ(code_of(ask_one({{297, ""}, {296, ""}, {kId, "2"}, {kMachine, machine_name()}}, "vxm")), 184);
  EXPECT_TRUE(relay_->wait_for("the connection to the shipping server failed"));
}

TEST_F(Network, TakesBroadcastsFromTheTrustedPeersOfTheSetting) {
  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\SHIPHUB"), 0);
  // The second address is the loopback one, which makes the test's own connection a trusted peer;
  // without the setting such a broadcast gets 245.
  ASSERT_EQ(key.set_string("TRUSTEDPEERS", "10.1.1.5 127.0.0.1"), 0);
  ASSERT_TRUE(start_hub());
  ASSERT_TRUE(start_listener());
  EXPECT_EQ(code_of(ask_one({{298, ""}, {kId, "5"}, {153, "hello"}, {kMachine, "ELSEWHERE"}}, "", true)), 0);
  EXPECT_EQ(code_of(ask_one({{298, ""}, {kId, "4"}, {153, "hello"}}, "", true)), 0);
  EXPECT_TRUE(listener_->wait_for("announce_listener: posted 4 \"hello\""));
  // 5 was sent before 4, so once 4 has been posted the absence of 5 shows that it was not
  // delivered here, though its sender got 0.
  EXPECT_EQ(listener_->count("posted 5"), 0);
  EXPECT_EQ(code_of(ask_one({{298, ""}}, "", true)), 3);
}

}  // namespace
}  // namespace shiphub_test
