/* Collection interfaces: counting, walking, reading and changing collections, lists and dictionaries through handles, and dictionary entries. */
#ifndef TORVI_TYPES_COLLECTIONS_H
#define TORVI_TYPES_COLLECTIONS_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API int32_t ICollection_get_Count(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool ICollection_get_IsSynchronized(TorviHandle self, TorviErrorSlot error);

TORVI_API int32_t ICollectionT_get_Count(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool ICollectionT_get_IsReadOnly(TorviHandle self, TorviErrorSlot error);
TORVI_API void ICollectionT_Clear(TorviHandle self, TorviErrorSlot error);
TORVI_API void ICollectionT_Add(TorviHandle self, TorviHandle item, TorviErrorSlot error);
TORVI_API TorviBool ICollectionT_Contains(TorviHandle self, TorviHandle item, TorviErrorSlot error);
TORVI_API TorviBool ICollectionT_Remove(TorviHandle self, TorviHandle item, TorviErrorSlot error);
/* Copies into an array of count handles from arrayIndex on; slots that receive another element get a new handle of it. */
TORVI_API void ICollectionT_CopyTo(TorviHandle self, TorviHandle* array, int32_t count, int32_t arrayIndex,
                                   TorviErrorSlot error);

TORVI_API TorviHandle IDictionary_get_Item(TorviHandle self, TorviHandle key, TorviErrorSlot error);
TORVI_API void IDictionary_set_Item(TorviHandle self, TorviHandle key, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle IDictionary_get_Keys(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle IDictionary_get_Values(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool IDictionary_Contains(TorviHandle self, TorviHandle key, TorviErrorSlot error);
TORVI_API void IDictionary_Add(TorviHandle self, TorviHandle key, TorviHandle value, TorviErrorSlot error);
TORVI_API void IDictionary_Clear(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool IDictionary_get_IsReadOnly(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool IDictionary_get_IsFixedSize(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle IDictionary_GetEnumerator(TorviHandle self, TorviErrorSlot error);
TORVI_API void IDictionary_Remove(TorviHandle self, TorviHandle key, TorviErrorSlot error);

TORVI_API TorviHandle IDictionaryEnumerator_get_Key(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle IDictionaryEnumerator_get_Value(TorviHandle self, TorviErrorSlot error);

TORVI_API TorviHandle IEnumerable_GetEnumerator(TorviHandle self, TorviErrorSlot error);

TORVI_API TorviBool IEnumerator_MoveNext(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle IEnumerator_get_Current(TorviHandle self, TorviErrorSlot error);
TORVI_API void IEnumerator_Reset(TorviHandle self, TorviErrorSlot error);

TORVI_API TorviHandle IListT_get_Item(TorviHandle self, int32_t index, TorviErrorSlot error);
TORVI_API void IListT_set_Item(TorviHandle self, int32_t index, TorviHandle item, TorviErrorSlot error);
TORVI_API int32_t IListT_IndexOf(TorviHandle self, TorviHandle item, TorviErrorSlot error);
TORVI_API void IListT_Insert(TorviHandle self, int32_t index, TorviHandle item, TorviErrorSlot error);
TORVI_API void IListT_RemoveAt(TorviHandle self, int32_t index, TorviErrorSlot error);

TORVI_API TorviHandle DictionaryEntry_get_Key(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle DictionaryEntry_get_Value(TorviHandle self, TorviErrorSlot error);
/* The setters change a copy of the entry; the entry behind the handle stays as it was. */
TORVI_API void DictionaryEntry_set_Key(TorviHandle self, TorviHandle key, TorviErrorSlot error);
TORVI_API void DictionaryEntry_set_Value(TorviHandle self, TorviHandle value, TorviErrorSlot error);

TORVI_END_DECLS

#endif
