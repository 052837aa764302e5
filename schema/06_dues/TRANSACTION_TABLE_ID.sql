/* Keys of MEMBER_TRANSACTION rows made by the record factories and the generator-key routine. */
CREATE GENERATOR TRANSACTION_TABLE_ID;
