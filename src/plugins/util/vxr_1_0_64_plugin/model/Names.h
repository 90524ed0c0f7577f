// The words of the VXR data model.

#pragma once

namespace vxr_1_0_64 {

namespace entities {
// The root, group and channel carry a prefix that the three entities below them lack.
inline constexpr wchar_t kRoot[] = L"vxr_root";
inline constexpr wchar_t kChannelGroup[] = L"vxr_channelgroup";
inline constexpr wchar_t kChannel[] = L"vxr_channel";
inline constexpr wchar_t kSubmatrix[] = L"submatrix";
// Entities are named in the singular and without an underscore, while the attribute kLocalColumns
// is "local_columns", so one cannot be derived from the other by adding an s.
inline constexpr wchar_t kLocalColumn[] = L"localcolumn";
inline constexpr wchar_t kRegisterComment[] = L"registercomment";
}  // namespace entities

namespace attributes {
inline constexpr wchar_t kChannelGroups[] = L"channelgroups";
inline constexpr wchar_t kChannels[] = L"channels";
inline constexpr wchar_t kDataType[] = L"datatype";
inline constexpr wchar_t kDescription[] = L"description";
inline constexpr wchar_t kFlags[] = L"flags";
inline constexpr wchar_t kGenerationParameters[] = L"generation_parameters";
inline constexpr wchar_t kGlobalFlag[] = L"global_flag";
inline constexpr wchar_t kGroup[] = L"group";
inline constexpr wchar_t kIndependent[] = L"independent";
inline constexpr wchar_t kIndex[] = L"index";
inline constexpr wchar_t kInstanceAttributes[] = L"instance_attributes";
inline constexpr wchar_t kLocalColumns[] = L"local_columns";
inline constexpr wchar_t kMeasurement[] = L"measurement";
inline constexpr wchar_t kMeasurementQuantity[] = L"measurement_quantity";
inline constexpr wchar_t kName[] = L"name";
inline constexpr wchar_t kNumberOfRows[] = L"number_of_rows";
inline constexpr wchar_t kRegisterComments[] = L"registercomments";
// Not the text of entities::kRoot, which is "vxr_root". Code that opens both namespaces at once
// finds the bare name kRoot ambiguous.
inline constexpr wchar_t kRoot[] = L"root";
inline constexpr wchar_t kSequenceRepresentation[] = L"sequence_representation";
inline constexpr wchar_t kSubmatrices[] = L"submatrices";
// Spelled like entities::kSubmatrix, but it names an attribute, so the namespace has to tell the
// two apart.
inline constexpr wchar_t kSubmatrix[] = L"submatrix";
inline constexpr wchar_t kValues[] = L"values";
}  // namespace attributes

// How a local column's sequence stands for the column's values.
namespace representations {
// The sequence holds the column's values themselves.
inline constexpr wchar_t kExplicit[] = L"explicit";
inline constexpr wchar_t kImplicitConstant[] = L"implicit_constant";
// The values follow from a start and a step: 5 and 2 stand for 5, 7, 9 and so on.
inline constexpr wchar_t kImplicitLinear[] = L"implicit_linear";
// Stored values are scaled by an offset and a factor: with 10 and 2, a stored 3 stands for 16.
inline constexpr wchar_t kRawLinear[] = L"raw_linear";
}  // namespace representations

}  // namespace vxr_1_0_64
