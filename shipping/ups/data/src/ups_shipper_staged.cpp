// GET, SET, the rows after SET, and COMMIT: a commitment table of an origin service or a
// shipper's hundredweight table, staged in the connection until COMMIT writes it whole.
#include <string>
#include <vector>

#include "foundation/tables/commitment_table.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_access.h"
#include "ups_shipper_tokens.h"

namespace ups {
namespace {

// Carries a table update across several requests that must come in order. ups_set_request checks
// the target and the announced row count and puts a new UpsStagedUpdate in the context,
// ups_set_data appends rows to it, and ups_commit_request stores it and clears it on success.
// Commitment tables leave their checks and row format to the cmt_ functions, reached through a
// CommitmentEdit, while hundredweight tables are checked and laid out here. ups_get_request reads
// stored tables and does not look at the staged one.
constexpr int16_t kNoData = 108;
constexpr int16_t kInvalidShipper = 148;
constexpr int16_t kUnexpectedCount = 125;
constexpr int16_t kTooMuchData = 149;
constexpr int16_t kInvalidTier = 261;
constexpr size_t kTableLimit = 65500;

// The result of the read is ignored here; callers pass the kind to cmt_table_resource and go by
// its status.
int16_t commitment_kind(TokenList* request) {
  int16_t kind = 0;
  tok::get_short(request, tok::kResType, 0, &kind);
  return kind;
}

int16_t find_ups_shipper(TokenList* request, int16_t shipper_id, size_t* index) {
  UpsServer& server = ups_server();
  if (int16_t status = foundation::shp_find_shipper(request, shipper_id, 0, &server.shippers, index, 0); status != 0)
    return status;
  // Callers go on to read the entry with ups_record_at, so a table that does not hold UPS records
  // has to stop here.
  return is_ups_table(server.shippers) ? 0 : kStatusUnknownError;
}

int16_t get_cwt_info(TokenList* request, TokenList* reply) {
  UpsServer& server = ups_server();
  size_t index = 0;
  if (int16_t status = find_ups_shipper(request, 0, &index); status != 0) return status;
  const foundation::UpsShipperRecord record = ups_record_at(server.shippers, index);
  std::vector<uint8_t> bytes;
  // A shipper without a table, or one whose table cannot be read, gets a reply with COUNT 0 and
  // status 0.
  if (record.cwt_table != 0) bytes = server.resources->read(record.cwt_table).value_or(bytes);
  // The division drops an incomplete row at the end, so the copy below stays inside the buffer.
  const size_t rows = bytes.size() / sizeof(CwtRow);
  foundation::tok_add_short(reply, tok::kCount, 0, static_cast<int16_t>(rows));
  for (size_t i = 0; i < rows; ++i) {
    CwtRow row;
    // Copied out because the position in a byte buffer need not be aligned for a CwtRow.
    std::memcpy(&row, bytes.data() + i * sizeof row, sizeof row);
    // Two rows give COUNT 2 and six DATA items, in the order in which take_cwt_rows reads them
    // back.
    foundation::tok_add_short(reply, tok::kData, 0, row.service);
    foundation::tok_add_short(reply, tok::kData, 0, row.cwt_class);
    foundation::tok_add_short(reply, tok::kData, 0, row.minimum);
  }
  return 0;
}

// Builds a fresh edit with its own copy of the rows, so work on it leaves the staged update
// unchanged until the caller copies results back.
foundation::CommitmentEdit edit_of(const UpsStagedUpdate& staged) {
  foundation::CommitmentEdit edit;
  edit.kind = staged.commitment_kind;
  edit.expected = static_cast<size_t>(staged.expected_rows);
  edit.rows = staged.rows;
  edit.count = static_cast<size_t>(staged.rows_taken);
  return edit;
}

int16_t stage_commitment(TokenList* request, int16_t count, UpsStagedUpdate* staged) {
  UpsServer& server = ups_server();
  const int16_t kind = commitment_kind(request);
  int16_t target = 0;
  if (int16_t status = foundation::cmt_table_resource(&server.origins, request, kind, &target); status != 0)
    return status;
  foundation::CommitmentEdit edit;
  // Only the status of cmt_begin counts here; the edit is dropped, and edit_of builds a new one
  // from the staged fields for each later request.
  if (int16_t status = foundation::cmt_begin(kind, count, &edit); status != 0) return status;
  staged->commitment_kind = kind;
  staged->target_resource = target;
  return 0;
}

int16_t stage_cwt_info(TokenList* request, int16_t count, UpsStagedUpdate* staged) {
  size_t index = 0;
  if (int16_t status = find_ups_shipper(request, 0, &index); status != 0) return status;
  // The limit is in bytes of the whole table, not in rows. The cast relies on ups_set_request
  // having refused negative counts.
  if (static_cast<size_t>(count) * sizeof(CwtRow) > kTableLimit) return kTooMuchData;
  const foundation::UpsShipperRecord record = ups_record_at(ups_server().shippers, index);
  // The id is kept and not the index, because the shipper table may change before COMMIT, which
  // looks the shipper up again.
  staged->shipper_id = record.head.id;
  staged->target_resource = record.cwt_table;
  staged->rows.reserve(static_cast<size_t>(count) * sizeof(CwtRow));
  return 0;
}

// DATA triples of service, class and minimum weight; all of the request's rows or none.
int16_t take_cwt_rows(TokenList* request, UpsStagedUpdate* staged) {
  // Rows go into a copy that replaces the staged ones only at the end. If the third of three rows
  // has a bad class, the first two are not kept either, and the request can be sent again.
  std::vector<uint8_t> rows = staged->rows;
  int16_t taken = staged->rows_taken;
  // Stops at the first triple whose first value is absent. Seven DATA values give two rows, then a
  // third that lacks its class, and the whole request is refused with 125.
  for (uint32_t i = 0; tok::has(request, tok::kData, i); i += 3) {
    CwtRow row{};
    if (!tok::get_short(request, tok::kData, i, &row.service) ||
        !tok::get_short(request, tok::kData, i + 1, &row.cwt_class) ||
        !tok::get_short(request, tok::kData, i + 2, &row.minimum))
      return kUnexpectedCount;
    if (row.cwt_class < 1 || row.cwt_class > 7) return kInvalidTier;
    // taken includes rows from earlier requests, so with 5 announced and 4 staged, a request with
    // two more rows is refused whole.
    if (taken >= staged->expected_rows) return kUnexpectedCount;
    const auto* raw = reinterpret_cast<const uint8_t*>(&row);
    // The row is stored as the bytes of the struct, which get_cwt_info copies back, so a change to
    // the layout of CwtRow changes the stored format.
    rows.insert(rows.end(), raw, raw + sizeof row);
    ++taken;
  }
  staged->rows = std::move(rows);
  staged->rows_taken = taken;
  return 0;
}

int16_t take_commitment_rows(TokenList* request, UpsStagedUpdate* staged) {
  foundation::CommitmentEdit edit = edit_of(*staged);
  // On a refusal only the local edit has been touched, and the staged rows stay as they were.
  if (int16_t status = foundation::cmt_read_request(request, &edit); status != 0) return status;
  staged->rows = std::move(edit.rows);
  staged->rows_taken = static_cast<int16_t>(edit.count);
  return 0;
}

// The shipper's hundredweight table: its resource, or a new one kept in the shipper record.
int16_t commit_cwt_info(const UpsStagedUpdate& staged) {
  UpsServer& server = ups_server();
  size_t index = 0;
  // There is no request to take a shipper from here; the id comes from the SET.
  if (int16_t status = find_ups_shipper(nullptr, staged.shipper_id, &index); status != 0) return status;
  // A table of one shipper answers that one for any id: it must still be the staged shipper.
  if (server.shippers.head(index).id != staged.shipper_id) return kInvalidShipper;
  // An empty table is never written, even when SET announced 0 rows.
  if (staged.rows_taken == 0) return kNoData;
  // Surplus rows were refused on arrival, so only a shortage is left to test: 3 rows of 5 give
  // 125.
  if (staged.rows_taken < staged.expected_rows) return kUnexpectedCount;
  foundation::UpsShipperRecord record = ups_record_at(server.shippers, index);
  if (record.cwt_table == 0) {
    auto id = foundation::res_next_free_id(*server.resources, kUpsFirstShipperResource);
    if (!id) return kStatusUnknownError;
    record.cwt_table = *id;
    // GET finds the table only through cwt_table, so a new id must be put into the record and
    // saved with the shipper table, besides writing the rows.
    ups_set_record(server.shippers, index, record);
    if (!foundation::shp_save_table(*server.resources, server.shippers)) return kStatusUnknownError;
  }
  return server.resources->write(record.cwt_table, staged.rows) ? 0 : kStatusUnknownError;
}

}  // namespace

int16_t ups_get_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  UpsServer& server = ups_server();
  if (!server.resources) return kStatusUnknownError;
  switch (tok::object_of(request)) {
    case tok::kCommitment: {
      int16_t target = 0;
      int16_t status = foundation::cmt_table_resource(&server.origins, request, commitment_kind(request), &target);
      return status != 0 ? status : foundation::cmt_list(request, reply, *server.resources, target);
    }
    case tok::kCwtInfo:
      return get_cwt_info(request, reply);
    default:
      return kStatusUnsupported;
  }
}

int16_t ups_set_request(TokenList* request, TokenList*, UpsConnectionContext& context) {
  if (!ups_server().resources) return kStatusUnknownError;
  const int16_t object = tok::object_of(request);
  if (object != tok::kCommitment && object != tok::kCwtInfo) return kStatusUnsupported;
  int16_t count = 0;
  // A negative count would become a huge size once cast to size_t; 0 is accepted here.
  if (!tok::get_short(request, tok::kCount, 0, &count) || count < 0) return kUnexpectedCount;
  auto staged = std::make_unique<UpsStagedUpdate>();
  staged->object = object;
  staged->expected_rows = count;
  int16_t status = object == tok::kCommitment ? stage_commitment(request, count, staged.get())
                                              : stage_cwt_info(request, count, staged.get());
  // From here on the earlier update is gone even if this SET was refused, so rows that follow get
  // kNoData and do not land in the old table. The refusals above return before this and leave it
  // in place.
  context.staged.reset();
  if (status == 0) context.staged = std::move(staged);
  return status;
}

int16_t ups_set_data(TokenList* request, TokenList*, UpsConnectionContext& context) {
  UpsStagedUpdate* staged = context.staged.get();
  // A row request starts with the object's own token, with no verb before it, and that token must
  // match the object of the SET.
  const int16_t verb = foundation::tok_get(request, 0, 0);
  if (staged == nullptr || staged->object != verb) return kNoData;
  return verb == tok::kCwtInfo ? take_cwt_rows(request, staged) : take_commitment_rows(request, staged);
}

int16_t ups_commit_request(TokenList*, TokenList*, UpsConnectionContext& context) {
  UpsStagedUpdate* staged = context.staged.get();
  if (staged == nullptr) return kNoData;
  if (!ups_server().resources) return kStatusUnknownError;
  // SET admits only two objects, so anything other than hundredweight is a commitment table.
  int16_t status = staged->object == tok::kCwtInfo
                       ? commit_cwt_info(*staged)
                       : foundation::cmt_store(*ups_server().resources, staged->target_resource, edit_of(*staged));
  // After a failure the update stays staged, so missing rows can still be sent and COMMIT
  // repeated.
  if (status == 0) context.staged.reset();
  return status;
}

}  // namespace ups
