// ENUM SERVICE of the DHL rate server: every service of its service information, since the
// carrier keeps no origins, and 58 while the information is not loaded.
#include <gtest/gtest.h>

#include "dhl_request_handlers.h"
#include "expquote/tables/dhl_server_state.h"
#include "foundation/tables/service_info.h"
#include "kmrtoken/token_ids.h"
#include "memory_resources.h"
#include "token_list_fixture.h"

namespace {

// A 54-byte entry: length, id, symbol, name, country, default value, flags, default resource.
Bytes& service_entry(Bytes& out, int16_t id, const char* symbol, const char* name, int16_t country) {
  return out.i16(54).i16(id).text(symbol, 11).text(name, 31).i16(country).i16(0).i16(0).i16(0);
}

class DhlEnumService : public ::testing::Test {
 protected:
  void TearDown() override { foundation::shp_free_service_info(&dhl::dhl_server().services); }

  int16_t enum_services(TestList& request, TestList& reply) {
    dhl::DhlConnectionContext context;
    return dhl::dhl_enum_request(request, reply, context);
  }
};

TEST_F(DhlEnumService, ListsEveryServiceWithOrWithoutAListOrAShipper) {
  MemoryResources resources;
  Bytes info;
  info.i16(2).i16(2);
  service_entry(info, 1, "DOM", "USA Overnight", 998);
  service_entry(info, 2, "WPX", "Worldwide Priority Express", 0);
  resources.put(foundation::kServiceInfoResource, info.get());
  ASSERT_TRUE(foundation::shp_load_service_info(resources, &dhl::dhl_server().services));

  TestList plain, listed, of_shipper;
  plain.add(TOKEN_ENUM, "").add(TOKEN_SERVICE, "");
  listed.add(TOKEN_ENUM, "").add(TOKEN_SERVICE, "").add(TOKEN_LIST, "");
  of_shipper.add(TOKEN_ENUM, "").add(TOKEN_SERVICE, "").add(TOKEN_SHIPPER, 7);
  for (TestList* request : {&plain, &listed, &of_shipper}) {
    TestList reply;
    EXPECT_EQ(enum_services(*request, reply), 0) << request->items();
    EXPECT_EQ(reply.items(), "118=1;52=DOM;119=USA Overnight;330=998;118=2;52=WPX;119=Worldwide Priority Express;330=0;")
        << request->items();
  }
}

TEST_F(DhlEnumService, AnswersUnsupportedWhileTheInformationIsNotLoaded) {
  TestList request, reply;
  request.add(TOKEN_ENUM, "").add(TOKEN_SERVICE, "");
  EXPECT_EQ(enum_services(request, reply), 58);
  EXPECT_EQ(reply.items(), "");
}

}  // namespace
