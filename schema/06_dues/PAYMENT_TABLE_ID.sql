/* Keys of PAYMENT rows made by the record factories and the generator-key routine. */
CREATE GENERATOR PAYMENT_TABLE_ID;
