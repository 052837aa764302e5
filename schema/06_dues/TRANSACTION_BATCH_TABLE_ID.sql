/* Keys of TRANSACTION_BATCH rows made by the record factories and the generator-key routine. */
CREATE GENERATOR TRANSACTION_BATCH_TABLE_ID;
