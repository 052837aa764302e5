/* Keys of MEMBER_NOTE rows made by the record factories. */
CREATE GENERATOR NOTE_TABLE_ID;
