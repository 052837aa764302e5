/* Keys of JOB_REFERRAL_REGISTRATION rows made by the data module's registration service. */
CREATE GENERATOR REGISTRATION_TABLE_ID;
