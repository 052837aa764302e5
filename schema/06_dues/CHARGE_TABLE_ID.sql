/* Keys of CHARGE rows made by the record factories and the generator-key routine. */
CREATE GENERATOR CHARGE_TABLE_ID;
